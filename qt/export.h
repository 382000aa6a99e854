// Symbol export for the Qt library. wexqt builds with hidden visibility, so every public class
// carries WEXQT_API.
#pragma once

#define WEXQT_API __attribute__((visibility("default")))
