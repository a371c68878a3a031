# Build for WebAssembly with the WASI system interface, with clang 19 and
# the WASI C and C++ libraries (Debian: clang-19, lld-19, wasi-libc,
# libc++-19-dev-wasm32, libclang-rt-19-dev-wasm32). The build leaves
# zav.wasm and zav-check.wasm, the scripts zav-node and zav-check-node that
# run them under node, and the web page in site/.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# cmake/Platform/WASI.cmake describes the system to CMake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_AR llvm-ar-19 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-19 CACHE FILEPATH "")

# The WASI C++ library is built without exceptions.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
# The stack is placed first in memory, so that running over it traps
# instead of overwriting data; 256 KiB is over twenty times the deepest use
# of the conformance runs (11 KB). Debug sections and names are stripped:
# the page downloads the module.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--stack-first -Wl,-z,stack-size=262144 -Wl,--strip-all")

# The tests run natively and start the WebAssembly programs through the
# scripts of this build (ZAV_PROGRAM); nothing here builds them.
set(ZAV_TESTS OFF CACHE BOOL "Build the tests")

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
