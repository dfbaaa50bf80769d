# sprout_unity_batches(<target> <size> <file>...): builds the target's .cpp files in batches of at most
# <size>, each batch one translation unit (a unity build), and keeps the files named after <size> in
# batches of their own. Those are the files that include the engine's central header: touching it then
# rebuilds their batches only, not every batch that happens to hold one of them.
function(sprout_unity_batches target size)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(apart ${ARGN})
  set(rest ${sources})
  list(REMOVE_ITEM rest ${apart})
  foreach(part rest apart)
    set(index 0)
    foreach(source ${${part}})
      math(EXPR batch "${index} / ${size}")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP "${part}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
