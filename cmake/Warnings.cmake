function(riddles_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
  if(RIDDLES_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
