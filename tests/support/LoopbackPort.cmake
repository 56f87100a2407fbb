# Free loopback ports for the servers that tests and benchmarks start.
if(NOT TARGET loopback_port)
    add_library(loopback_port STATIC ${CMAKE_CURRENT_LIST_DIR}/LoopbackPort.cpp)
    target_include_directories(loopback_port PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(loopback_port PUBLIC Qt6::Core)
endif()
