# Writes the help page for one system: what differs between the systems
# stands in the one source between "<!-- Linux -->" and "<!-- /Linux -->" or
# the same for Windows; the other system's part is left out.
#   cmake -DINPUT=Ruvalo.html -DOUTPUT=... -DSYSTEM=Linux|Windows -P HelpForSystem.cmake
if(SYSTEM STREQUAL "Linux")
    set(other Windows)
elseif(SYSTEM STREQUAL "Windows")
    set(other Linux)
else()
    message(FATAL_ERROR "SYSTEM must be Linux or Windows")
endif()
file(READ ${INPUT} page)
string(REGEX REPLACE "<!-- ${other} -->\n[^<]*(<[^!][^<]*)*<!-- /${other} -->\n" "" page "${page}")
string(REGEX REPLACE "<!-- /?${SYSTEM} -->\n" "" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
