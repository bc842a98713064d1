# Fails when a file includes a layer it must not see:
#   engine/**          never includes game/ or app/
#   game/{frame,data,economy,model,ads} never include game/scene, game/ui or app/
#   game/**            never includes app/
#   engine headless layers never include engine/render or engine/platform
set(rules
  "engine|game/|app/"
  "engine/core|engine/scene|engine/tween|engine/routine|engine/ui|engine/res|engine/prefs|engine/ads|engine/audio"
  "game/frame|game/scene/|game/ui/|app/|engine/render/|engine/platform/"
  "game/data|game/scene/|game/ui/|app/|engine/render/|engine/platform/"
  "game/economy|game/scene/|game/ui/|app/|engine/render/|engine/platform/"
  "game/model|game/scene/|game/ui/|app/|engine/render/|engine/platform/"
  "game/ads|game/scene/|game/ui/|app/|engine/render/|engine/platform/"
  "game/scene|app/|engine/render/|engine/platform/"
  "game/ui|app/|engine/render/|engine/platform/")
set(bad "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 first)
  list(REMOVE_AT parts 0)
  # The second rule lists several folders that share one ban list.
  if(first STREQUAL "engine/core")
    set(folders engine/core engine/scene engine/tween engine/routine engine/ui engine/res engine/prefs engine/ads engine/audio)
    set(banned "engine/render/" "engine/platform/")
  else()
    set(folders ${first})
    set(banned ${parts})
  endif()
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(f IN LISTS files)
      file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS lines)
        foreach(b IN LISTS banned)
          if(line MATCHES "\"${b}")
            file(RELATIVE_PATH rel ${ROOT} ${f})
            string(APPEND bad "  ${rel}: ${line}\n")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Include against the layer direction:\n${bad}")
endif()
