# Keeps a subsystem's includes and its target's links the same: a folder may include its own headers
# and those of the sprout_* targets it links, directly or through them, and nothing above it; and it
# links directly only what it includes. The check runs before the target is compiled, so a wrong
# include or link fails the build.

# The folders whose headers `target` may include: its own and those of every sprout_* target it links.
function(sprout_linked_folders target out)
  set(folders "")
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    foreach(link ${links})
      if(link MATCHES "^sprout_(.+)$" AND TARGET ${link})
        list(APPEND folders ${CMAKE_MATCH_1})
        sprout_linked_folders(${link} deeper)
        list(APPEND folders ${deeper})
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Checks the includes of folder `folder`, whose code is target sprout_<folder>: they come from what
# the target links, and what it links directly is included.
function(sprout_check_includes folder)
  set(target sprout_${folder})
  sprout_linked_folders(${target} allowed)
  set(linked "")
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link ${links})
    if(link MATCHES "^sprout_(.+)$" AND TARGET ${link})
      list(APPEND linked ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(PREPEND allowed ${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h"
       "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${folder}-includes.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DFOLDER=${folder} "-DALLOWED=${allowed}" "-DLINKED=${linked}"
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking that ${folder}/ includes only what ${target} links"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
endfunction()
