# cmake [-DFROM=<file>] -DFILES=<file>[|<file>...] -DTOP=<folder> -P ShipFiles.cmake
# What the program ships (its string tables, profiles, class descriptions,
# help and notes) is read by every user who runs it, whatever the umask of
# the build: each file 0644, and each folder from the file's up to TOP
# 0755. With FROM, the one file is copied there first.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" _files "${FILES}")
set(_readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(_enterable OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
foreach(_file IN LISTS _files)
  get_filename_component(_dir "${_file}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  if(DEFINED FROM)
    file(COPY_FILE "${FROM}" "${_file}")
  endif()
  file(CHMOD "${_file}" PERMISSIONS ${_readable})
  while(TRUE)
    string(FIND "${_dir}/" "${TOP}/" _below)
    if(NOT _below EQUAL 0)
      break()
    endif()
    file(CHMOD "${_dir}" DIRECTORY_PERMISSIONS ${_enterable})
    if(_dir STREQUAL TOP)
      break()
    endif()
    get_filename_component(_dir "${_dir}" DIRECTORY)
  endwhile()
endforeach()
