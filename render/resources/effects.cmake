# particles, bloom, text
target_sources(vovu5core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BloomPipeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEmitter.cpp)
