// A shared library that is no design package: it has no entry points.
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 1; }
