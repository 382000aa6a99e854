// A package built for another design interface version: the host must refuse it before it
// asks for anything else.
extern "C" __attribute__((visibility("default"))) int WexDesignInterfaceVersion() { return 99; }
extern "C" __attribute__((visibility("default"))) const void* WexDesignPackage() { return nullptr; }
