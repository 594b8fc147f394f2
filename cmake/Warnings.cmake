# Warnings and sanitizers apply to every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(GUNSIM_WERROR)
  add_compile_options(-Werror)
endif()
if(GUNSIM_SANITIZE)
  add_compile_options(-fsanitize=${GUNSIM_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${GUNSIM_SANITIZE})
endif()
