# zelta_plugin_linkage(TARGET): what a shared library that hosts dlopen needs for a short
# load. Every static and object library in TARGET's link closure (ours, not imported) is
# compiled with hidden visibility and one section per function and datum, so the exports
# named by the version script are the only dynamic symbols, internal calls and data bind at
# link time, and the linker drops code nothing reaches, with the imports only it needed.
# Deferred to the end of the configure run, when every library of the closure is defined.
function(zelta_plugin_linkage target)
    # A deferred call reads its arguments when it runs: the name goes in as text now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
        CALL _zelta_plugin_linkage_apply [[${target}]])")
endfunction()

function(_zelta_plugin_linkage_apply target)
    set(_closure "")
    set(_queue ${target})
    while(_queue)
        list(POP_FRONT _queue _current)
        get_target_property(_direct ${_current} LINK_LIBRARIES)
        get_target_property(_interface ${_current} INTERFACE_LINK_LIBRARIES)
        foreach(_entry IN LISTS _direct _interface)
            string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_OBJECTS):(.*)>$" "\\2" _dep "${_entry}")
            if(NOT TARGET "${_dep}" OR "${_dep}" IN_LIST _closure)
                continue()
            endif()
            get_target_property(_imported ${_dep} IMPORTED)
            get_target_property(_type ${_dep} TYPE)
            if(NOT _imported AND _type MATCHES "^(STATIC|OBJECT)_LIBRARY$")
                list(APPEND _closure ${_dep})
                list(APPEND _queue ${_dep})
            endif()
        endforeach()
    endwhile()
    set_target_properties(${target} ${_closure} PROPERTIES
        CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    foreach(_t IN LISTS target _closure)
        target_compile_options(${_t} PRIVATE -ffunction-sections -fdata-sections)
    endforeach()
    # -O1: tighter hash tables; gnu hash: the loader's quick symbol look-up; packed relative
    # relocations: a few bytes per pointer fix-up instead of 24. Lazy binding stays (no
    # -z now): a host that binds lazily resolves only the imports the library calls.
    target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--gc-sections -Wl,--hash-style=gnu
        -Wl,-z,pack-relative-relocs)
endfunction()
