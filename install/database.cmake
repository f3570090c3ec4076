# The demo formula database of the installation, made by pigmora-dbtool from db/, and its copy that
# tests start from (TestDatabase::fromTemplate). Both are made again when the scripts or the tool change.

# The demo's passwords: the administrator's (the unlock of the main window and the login SKRBNIK)
# and the operator's (the login OPERATER). A password whose setting is empty is made up once; either
# way it is kept in a file of the demo folder, readable by its owner only.
function(pigmora_demo_password setting file)
  if(${setting})
    set(password ${${setting}})
  elseif(EXISTS ${file})
    file(READ ${file} password)
  else()
    string(RANDOM LENGTH 20 ALPHABET "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789" password)
  endif()
  set(stored "")
  if(EXISTS ${file})
    file(READ ${file} stored)
  endif()
  if(NOT stored STREQUAL password)
    # Written beside, closed to others, then moved into place.
    file(WRITE ${file}.new "${password}")
    file(CHMOD ${file}.new PERMISSIONS OWNER_READ OWNER_WRITE)
    file(RENAME ${file}.new ${file})
  endif()
endfunction()

set(PIGMORA_DEMO_ADMIN_PASSWORD "" CACHE STRING "Administrator password of the demo database (empty: generated)")
set(PIGMORA_DEMO_OPERATOR_PASSWORD "" CACHE STRING "Operator password of the demo database (empty: generated)")
set(admin_password_file ${PIGMORA_DEMO_DIR}/admin-password.txt)
set(operator_password_file ${PIGMORA_DEMO_DIR}/operator-password.txt)
pigmora_demo_password(PIGMORA_DEMO_ADMIN_PASSWORD ${admin_password_file})
pigmora_demo_password(PIGMORA_DEMO_OPERATOR_PASSWORD ${operator_password_file})

file(GLOB database_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/db/*.sql)
set(demo_database ${PIGMORA_DEMO_DIR}/db/Marokom.gdb)
set(template_database ${CMAKE_BINARY_DIR}/testdata/template.fdb)
add_custom_command(
  OUTPUT ${demo_database}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIGMORA_DEMO_DIR}/db
  COMMAND $<TARGET_FILE:pigmora-dbtool> --replace --demo --admin-password-file ${admin_password_file}
          --operator-password-file ${operator_password_file}
          ${demo_database}.new
  COMMAND ${CMAKE_COMMAND} -E rename ${demo_database}.new ${demo_database}
  DEPENDS pigmora-dbtool ${PIGMORA_DEMO_DIR}/firebird/firebird.conf ${database_scripts} ${admin_password_file} ${operator_password_file}
  COMMENT "Demo formula database"
  VERBATIM)
add_custom_command(
  OUTPUT ${template_database}
  COMMAND ${CMAKE_COMMAND} -E copy ${demo_database} ${template_database}
  DEPENDS ${demo_database}
  COMMENT "Template database of the tests"
  VERBATIM)
add_custom_target(pigmora_demo_database ALL DEPENDS ${demo_database} ${template_database})
