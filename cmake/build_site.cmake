# Builds the web page into SITE_DIR: the npm script `build` of WEB_DIR
# bundles the page there (its dependencies installed first when they are
# missing), then the MODULES are copied beside it. Does nothing while
# WEB_DIR has no package.json.
if(NOT EXISTS ${WEB_DIR}/package.json)
  message(STATUS "No web/package.json: the page is not built")
  return()
endif()
find_program(NPM npm REQUIRED)
if(NOT EXISTS ${WEB_DIR}/node_modules)
  execute_process(COMMAND ${NPM} ci WORKING_DIRECTORY ${WEB_DIR} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(REMOVE_RECURSE ${SITE_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ZAV_SITE_DIR=${SITE_DIR} ${NPM} run build
                WORKING_DIRECTORY ${WEB_DIR} COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${MODULES} DESTINATION ${SITE_DIR}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
