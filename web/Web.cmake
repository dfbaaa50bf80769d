# The browser build's settings (included by the top-level CMakeLists.txt under emscripten).
# SPROUT_WEB_SDL is the prefix that web/build-sdl.sh filled; SPROUT_WEB_PACK the asset pack folder.
set(SPROUT_WEB_SDL "" CACHE PATH "The SDL libraries built for the browser")
set(SPROUT_WEB_PACK "" CACHE PATH "The asset pack folder to serve")

# The engine catches component faults: exceptions stay on in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 warns that the experimental coroutine types it falls back on are going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The JSON reader is header-only; its folder alone is used, not the rest of /usr/include.
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_include})

add_library(sprout_web_sdl INTERFACE)
target_include_directories(sprout_web_sdl INTERFACE ${SPROUT_WEB_SDL}/include/SDL2)
target_link_libraries(sprout_web_sdl INTERFACE
  ${SPROUT_WEB_SDL}/lib/libSDL2_image.a ${SPROUT_WEB_SDL}/lib/libSDL2_mixer.a ${SPROUT_WEB_SDL}/lib/libSDL2_ttf.a
  ${SPROUT_WEB_SDL}/lib/libfreetype.a ${SPROUT_WEB_SDL}/lib/libSDL2.a)

# The program's link: a script and a wasm that the page (web/index.html) starts; the pack comes as
# file-packager shares beside them. Debian's emscripten cannot minify .html output, hence .js.
set(SPROUT_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','FS_createPath','FS_createDataFile','FS_createPreloadedFile']
  # Audio starts at the first touch or key, as browsers require; the names start with "$", so they
  # come from a file that no shell or build tool rewrites.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json)
