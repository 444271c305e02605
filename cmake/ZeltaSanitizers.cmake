if(ZELTA_SANITIZE)
    set(_zelta_san -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${_zelta_san})
    add_link_options(${_zelta_san})
endif()
