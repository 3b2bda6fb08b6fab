# Writes an attribute type library file declaring one attribute type.
#   cmake -DOUTPUT=<file> -DTYPE_NUMBER=<number> -DTYPE_NAME=<name> -P write_type_library.cmake
foreach(var OUTPUT TYPE_NUMBER TYPE_NAME)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "write_type_library.cmake needs -D${var}=...")
    endif()
endforeach()
file(WRITE "${OUTPUT}.tmp"
     "NIMBOR ATTRIBUTE TYPES 1\n"
     "# Attribute types a library may attach to drawing objects.\n"
     "type ${TYPE_NUMBER} ${TYPE_NAME}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
