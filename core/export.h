// Symbol export for the product library. wexcore builds with hidden visibility, so every
// public class and function of the product carries WEXCORE_API; a program that uses it sees the
// same attribute, for the reason rtl/system/export.h gives.
#pragma once

#define WEXCORE_API __attribute__((visibility("default")))
