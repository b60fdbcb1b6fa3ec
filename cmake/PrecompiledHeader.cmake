# CMake's own precompiled headers live in the build folder, which defeats ccache between checkouts. This one is compiled
# once into a cache folder named by a hash of header, flags and compiler, and is passed by its absolute path.
function(precompile_header result)
    if(DEFINED ENV{XDG_CACHE_HOME})
        set(cache "$ENV{XDG_CACHE_HOME}/ironhowl")
    elseif(DEFINED ENV{HOME})
        set(cache "$ENV{HOME}/.cache/ironhowl")
    else()
        set(cache "${CMAKE_BINARY_DIR}/pch")
    endif()

    set(source "${PROJECT_SOURCE_DIR}/cmake/Std.h")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    set(flags -std=c++20 ${ARGN})

    # Hashing the preprocessed text also notices an upgraded system library.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++-header -E -P "${source}"
                    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
    string(SHA1 hash "${text};${flags};${CMAKE_CXX_COMPILER_VERSION}")
    set(folder "${cache}/${hash}")

    file(LOCK "${folder}" DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS "${folder}/Std.h.pch")
        file(COPY_FILE "${source}" "${folder}/Std.h")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++-header -fpch-instantiate-templates
                                -Xclang -fno-pch-timestamp "${folder}/Std.h" -o "${folder}/Std.h.pch"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${folder}/Std.h.pch")
    set(${result} "SHELL:-include-pch \"${folder}/Std.h.pch\"" PARENT_SCOPE)
endfunction()
