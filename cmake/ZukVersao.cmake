# The program's file version: always four numbers (major.minor.release.build), missing parts
# counted as 0, so "1.2" reads 1.2.0.0 everywhere it is shown or stamped.
foreach(parte MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${parte}}" STREQUAL "")
    set(ZUK_VERSAO_${parte} 0)
  else()
    set(ZUK_VERSAO_${parte} ${PROJECT_VERSION_${parte}})
  endif()
endforeach()
set(ZUK_VERSAO_ARQUIVO
    "${ZUK_VERSAO_MAJOR}.${ZUK_VERSAO_MINOR}.${ZUK_VERSAO_PATCH}.${ZUK_VERSAO_TWEAK}")

# On Windows the same numbers go into the executables' version resource, with the icon.
function(zuk_carimbar_versao alvo)
  if(WIN32 AND TARGET ${alvo})
    set(ZUK_VERSAO_ALVO ${alvo})
    set(ZUK_ICONE ${CMAKE_SOURCE_DIR}/resources/icones/zuk.ico)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/versao.rc.in
                   ${CMAKE_BINARY_DIR}/versao_${alvo}.rc @ONLY)
    target_sources(${alvo} PRIVATE ${CMAKE_BINARY_DIR}/versao_${alvo}.rc)
  endif()
endfunction()
