# The engine's browser platform (included from engine/CMakeLists.txt): a WebGL 2 canvas through
# emscripten's HTML5 interface, the GL renderer, touch, the browser's storage and lifecycle.
file(GLOB RINGRUN_WEB_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/render/gl/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/platform/web/*.cpp)
add_library(ringrun_platform_web STATIC ${RINGRUN_WEB_SOURCES})
target_link_libraries(ringrun_platform_web PUBLIC ringrun_engine PRIVATE ringrun_warnings)

# The UI font is read from the data package (a subset of the face: see web/CMakeLists.txt).
target_compile_definitions(ringrun_engine PRIVATE RINGRUN_FONT_DIR="${RINGRUN_WEB_FONT_DIR}")
target_link_libraries(ringrun_engine PRIVATE ringrun_web_headers)
