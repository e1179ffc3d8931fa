# Every dependency comes from a Debian package (scripts/deps.sh); nothing is downloaded.
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
# SQLite linked in rather than as a shared library: the shared one is bound at load time (1,600
# symbol relocations resolved before main), which costs every start of the game a third of what
# the dynamic loader does. Debian's libsqlite3-dev ships the archive beside it; without it the
# shared library is used as before.
get_filename_component(_sqlite_dir "${SQLite3_LIBRARY}" DIRECTORY)
find_library(SQLITE3_ARCHIVE NAMES libsqlite3.a HINTS "${_sqlite_dir}" NO_DEFAULT_PATH)
if(SQLITE3_ARCHIVE)
  set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${SQLITE3_ARCHIVE}"
                        INTERFACE_LINK_LIBRARIES "Threads::Threads;m;${CMAKE_DL_LIBS}")
endif()
find_package(box2d REQUIRED)
find_package(CURL REQUIRED)
if(RIDDLES_BENCH)
  find_package(benchmark REQUIRED)
endif()
# The loopback server of the HTTP tests; Debian builds it as a library with its own defines.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
