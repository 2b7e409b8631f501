# Read before the flag variables are first cached, so a build that sets
# them keeps its own: Release is -O2, as distributions build their packages,
# rather than CMake's -O3, which costs compile time.
set(CMAKE_C_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
