# meshes, materials, textures, model import
