# The include graph follows the layers: a file includes only its own folder and the folders of
# lower layers; subsystems do not include one another, nor do programs. An include of a folder
# missing from the lists below fails too, so that a new folder is placed before it is used.
#   cmake -DRACINE=<source root> -P cmake/couches.cmake
if(NOT RACINE)
  message(FATAL_ERROR "RACINE: the source root to check")
endif()

# Rank of each folder; folders of one rank are peers and never include each other. The pieces
# of platform/ read in this order, each including only those before it.
set(rangs
  platform/values=0 platform/profile=1 platform/files=2 platform/db=3 platform/ui=4
  platform/data=5 platform/report=6
  commun=10
  fenetres=20
  schema=30 masterdata=30 entry=30 invoicing=30 output=30 analysis=30 tableadmin=30 timesheet=30
  kalvero=40 sedrilo=40 vestrane=40)

set(dossiers "")
foreach(r IN LISTS rangs)
  string(REPLACE "=" ";" paire "${r}")
  list(GET paire 0 d)
  list(GET paire 1 n)
  set(rang_${d} ${n})
  list(APPEND dossiers ${d})
endforeach()

# The folder an include path or a file path names: platform/<piece> or its first component.
function(dossier_de chemin sortie)
  string(REPLACE "/" ";" parties "${chemin}")
  list(LENGTH parties n)
  list(GET parties 0 premier)
  if(premier STREQUAL "platform" AND n GREATER 2)
    list(GET parties 1 second)
    set(${sortie} "platform/${second}" PARENT_SCOPE)
  elseif(n GREATER 1)
    set(${sortie} "${premier}" PARENT_SCOPE)
  else()
    set(${sortie} "" PARENT_SCOPE)
  endif()
endfunction()

set(fautes "")
foreach(d IN LISTS dossiers)
  if(NOT IS_DIRECTORY "${RACINE}/${d}")
    continue()
  endif()
  file(GLOB_RECURSE fichiers RELATIVE "${RACINE}" "${RACINE}/${d}/*.h" "${RACINE}/${d}/*.cpp")
  foreach(f IN LISTS fichiers)
    file(STRINGS "${RACINE}/${f}" lignes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(l IN LISTS lignes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inclus "${l}")
      dossier_de("${inclus}" cible)
      if(cible STREQUAL "" OR cible STREQUAL d)
        continue()
      endif()
      if(NOT DEFINED rang_${cible})
        list(APPEND fautes "${f}: ${inclus} (folder ${cible} has no layer)")
      elseif(NOT rang_${cible} LESS rang_${d})
        list(APPEND fautes "${f}: ${inclus} (${d} may not include ${cible})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "Includes against the layers:\n  ${texte}")
endif()
message(STATUS "Includes follow the layers")
