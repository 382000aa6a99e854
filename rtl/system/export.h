// Symbol export for the platform library. The libraries build with hidden visibility, so
// every public class and function of wexrtl carries WEXRTL_API. A program that uses wexrtl sees
// the same attribute: built with hidden visibility itself, it must still share our classes' type
// information, or it could not catch our exceptions nor cast our objects.
#pragma once

#define WEXRTL_API __attribute__((visibility("default")))
