// Symbol export for the platform library. The libraries build with hidden visibility, so
// every public class and function of wexrtl carries WEXRTL_API.
#pragma once

#define WEXRTL_API __attribute__((visibility("default")))
