#pragma once

// Every file the renderer reads, relative to the working directory (the game runs from the folder
// that holds assets/). Model files and their materials are listed in the scene's catalogue
// (SceneModel.h); a model imported without a material takes its texture from texturesFolder.
namespace assetPaths {

// Shader programs: vertex and fragment stage of each.
inline constexpr char texShaderVert[] = "assets/shaders/texShader.vert";
inline constexpr char texShaderFrag[] = "assets/shaders/texShader.frag";
inline constexpr char skyShaderVert[] = "assets/shaders/skyShader.vert"; // the sky dome, unlit
inline constexpr char skyShaderFrag[] = "assets/shaders/skyShader.frag";
inline constexpr char colorShaderVert[] = "assets/shaders/colorShader.vert";
inline constexpr char colorShaderFrag[] = "assets/shaders/colorShader.frag";
inline constexpr char ghostShaderFrag[] = "assets/shaders/ghostShader.frag"; // with colorShaderVert
inline constexpr char particleVert[] = "assets/shaders/particle.vert";
inline constexpr char particleFrag[] = "assets/shaders/particle.frag";
inline constexpr char fontShaderVert[] = "assets/shaders/fontShader.vert";
inline constexpr char fontShaderFrag[] = "assets/shaders/fontShader.frag";
inline constexpr char quadVert[] = "assets/shaders/quad.vert"; // the bloom's full-screen passes
inline constexpr char extractFrag[] = "assets/shaders/extract.frag";
inline constexpr char blurFrag[] = "assets/shaders/blur.frag";
inline constexpr char compositionFrag[] = "assets/shaders/composition.frag";
inline constexpr char sharpenFrag[] = "assets/shaders/sharpen.frag";
inline constexpr char stretchVert[] = "assets/shaders/stretch.vert";
inline constexpr char stretchFrag[] = "assets/shaders/stretch.frag";
inline constexpr char guideVert[] = "assets/shaders/guide.vert"; // the arrow toward the target ring
inline constexpr char guideFrag[] = "assets/shaders/guide.frag";

inline constexpr char pelorinModel[] = "assets/models/pelorin_v2.obj";
inline constexpr char ringModel[] = "assets/models/ring.obj";
inline constexpr char skydomeModel[] = "assets/models/skydome.obj";

inline constexpr char woodTexture[] = "assets/textures/wood_texture.jpg";
inline constexpr char skydomeTexture[] = "assets/textures/skydome.jpg";
// An imported model's own texture is "<texturesFolder><stem of its file>.jpg".
inline constexpr char texturesFolder[] = "assets/textures/";

inline constexpr char hudFont[] = "assets/fonts/Montserrat-Regular.ttf";

} // namespace assetPaths
