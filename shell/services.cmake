# Small services of the main window: about box, file association, help viewer.
# Included by shell/CMakeLists.txt; the main window links target sfkshellservices.
find_path(SFK_CHM_INCLUDE chm_lib.h)
find_library(SFK_CHM_LIBRARY chm)

add_library(sfkshellservices STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AboutUnit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Association.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopEntryFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetAssociationForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpContexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChmFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpViewer.cpp)
target_include_directories(sfkshellservices PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sfkshellservices PUBLIC sfkwidgets sfkcore Qt6::Widgets)
if(SFK_CHM_INCLUDE AND SFK_CHM_LIBRARY)
  target_include_directories(sfkshellservices PRIVATE ${SFK_CHM_INCLUDE})
  target_link_libraries(sfkshellservices PRIVATE ${SFK_CHM_LIBRARY})
  target_compile_definitions(sfkshellservices PRIVATE SFK_HAVE_CHMLIB=1)
else()
  message(WARNING "chmlib (libchm-dev) not found: the help viewer reads HTML pages from help/")
endif()
