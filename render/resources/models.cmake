# meshes, materials, textures, model import
target_sources(vovu5core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrimitiveGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Material.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelLoader.cpp)
