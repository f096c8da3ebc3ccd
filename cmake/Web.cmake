# The browser build (emscripten). em++ must not see /usr/include, so the header-only
# libraries the code uses (glm, nlohmann-json, stb) are reached through a folder of links made
# here, under the same target names the native build gets from find_package.

set(RINGRUN_WEB_INCLUDE ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${RINGRUN_WEB_INCLUDE})
foreach(_dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${_dir})
    message(FATAL_ERROR "/usr/include/${_dir} is missing: run scripts/deps --web")
  endif()
  file(CREATE_LINK /usr/include/${_dir} ${RINGRUN_WEB_INCLUDE}/${_dir} SYMBOLIC)
endforeach()

add_library(ringrun_web_headers INTERFACE)
target_include_directories(ringrun_web_headers SYSTEM INTERFACE
  ${RINGRUN_WEB_INCLUDE} ${RINGRUN_WEB_INCLUDE}/stb)
add_library(nlohmann_json::nlohmann_json ALIAS ringrun_web_headers)
add_library(glm::glm ALIAS ringrun_web_headers)

# Exceptions stay inside the routines, level files and the save reader that catch them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# This compiler's coroutines are the experimental ones (engine/routine/CoroutineCompat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Where the page's files live in the browser's file system (the data package).
set(RINGRUN_WEB_CONTENT_DIR /content)
set(RINGRUN_WEB_FONT_DIR /fonts)
