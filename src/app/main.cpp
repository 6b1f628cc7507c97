#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

#if defined(__SANITIZE_ADDRESS__)
// What the leak checker leaves out, by module name: the GL driver's own allocations, kept until
// the process ends (the driver stays loaded under the checker so that they can be named: see
// platform/render/gl/GlContext.cpp). Any leak of ours still shows.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n";
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return sl::runApp(args, std::cout, std::cerr);
}
