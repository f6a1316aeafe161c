# Wraps a text file into a C++ source defining one function that returns it.
# Usage: cmake -DINPUT=... -DOUTPUT=... -DFUNCTION=ns::name -P embed_resource.cmake
file(READ "${INPUT}" content)
string(REGEX MATCH "^(.*)::([^:]+)$" _ "${FUNCTION}")
set(ns "${CMAKE_MATCH_1}")
set(fn "${CMAKE_MATCH_2}")
file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${INPUT}; edit that file instead.\n"
     "#include <string_view>\n"
     "namespace ${ns} {\n"
     "std::string_view ${fn}() {\n"
     "    static constexpr char text[] = R\"ZWRES(${content})ZWRES\";\n"
     "    return {text, sizeof(text) - 1};\n"
     "}\n"
     "}  // namespace ${ns}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
