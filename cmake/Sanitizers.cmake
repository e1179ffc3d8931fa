if(RIDDLES_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Clang before 16 cannot emit its function-type check for split coroutines ("Cannot represent a
  # difference across sections"); GCC has no such check, so the GCC build loses nothing.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

# The thread sanitizer, for the services and SDK tests under concurrent delivery (scripts/tsan.sh).
option(RIDDLES_TSAN "Build with ThreadSanitizer" OFF)
if(RIDDLES_TSAN)
  if(RIDDLES_SANITIZE)
    message(FATAL_ERROR "RIDDLES_TSAN and RIDDLES_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# libFuzzer's coverage hooks in every library, for the fuzz programs (scripts/fuzz.sh).
if(RIDDLES_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
