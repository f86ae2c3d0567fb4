/*
 * Every string is an inline const std::string built at static initialisation, so each name is one
 * shared object across translation units, and larger pieces are concatenated from smaller ones
 * defined above them. Keyword constants end in a space where a name follows, so GLSL_UNIFORM +
 * GLSL_MAT4 + UNIFORM_MVP + GLSL_END_STATEMENT gives "uniform mat4 MVP;\n". The attenuation
 * snippet treats type 1 as directional, with position as the direction and attenuation unchanged.
 * Any other type falls off as (attenuation × (1 - d / cutoff))^2 with d clamped to a positive
 * cutoff, else as 1 / (1 + attenuation × d^2), and goes to 0 outside its cone. For example, cutoff
 * 10, attenuation 1 and d 5 give 0.25.
 */
#pragma once
// The immutable words every generated GLSL source is assembled from: keywords
// and punctuation, uniform, attribute and varying names, the define names by
// which components announce themselves, and the light and material blocks.
// GL look-ups use the same constants, so a name is spelled alike everywhere.

#include <string>

// Keywords and punctuation.
inline const std::string GLSL_GEOMETRY_SUFFIX = "Geo";
inline const std::string GLSL_DEFINE = "#define ";
inline const std::string GLSL_IFDEF = "#ifdef ";
inline const std::string GLSL_IFNDEF = "#ifndef ";
inline const std::string GLSL_ENDIF = "#endif";
inline const std::string GLSL_ELSE = "#else";
inline const std::string GLSL_NEWLINE = "\n";
inline const std::string GLSL_TAB = "\t";
inline const std::string GLSL_SEMICOLON = ";";
// Must stay below GLSL_SEMICOLON and GLSL_NEWLINE: inline variables of one header are initialised
// in the order they are defined, so a constant joined from ones defined later would be built from
// strings not yet constructed.
inline const std::string GLSL_END_STATEMENT = GLSL_SEMICOLON + GLSL_NEWLINE;
inline const std::string GLSL_EMPTY = "";
inline const std::string GLSL_UNIFORM = "uniform ";
// GLSL_OUT in one stage and GLSL_IN in the next declare the same varying, and GLSL matches the two
// by name, which is why both sides take their names from the VARYING_ constants below.
inline const std::string GLSL_OUT = "out ";
inline const std::string GLSL_IN = "in ";
inline const std::string GLSL_VEC4 = "vec4 ";
inline const std::string GLSL_VEC3 = "vec3 ";
inline const std::string GLSL_VEC2 = "vec2 ";
inline const std::string GLSL_MAT4 = "mat4 ";
inline const std::string GLSL_MAT3 = "mat3 ";
inline const std::string GLSL_FLOAT = "float ";
inline const std::string GLSL_INT = "int ";

// Uniform names. The array member names carry an empty pair of brackets for
// the element index.
inline const std::string UNIFORM_MODEL_MAT = "modelMat";
inline const std::string UNIFORM_VIEW_MAT = "viewMat";
inline const std::string UNIFORM_PROJECTION_MAT = "projectionMat";
inline const std::string UNIFORM_MVP = "MVP";
inline const std::string UNIFORM_VP = "VP";
inline const std::string UNIFORM_DEPTH_OFFSET = "depthOffset";
inline const std::string UNIFORM_TEXTURE_SAMPLER = "textureSampler";
inline const std::string UNIFORM_NUM_TEXTURES = "numTextures";
inline const std::string UNIFORM_NUM_LIGHTS = "numLights";
// The light block declares this as an array of five, so the index put into the member names below
// runs from 0 to 4.
inline const std::string UNIFORM_LIGHTS = "lights";
// Holds "lights[].position"; with an index between the brackets it becomes, for example,
// "lights[2].position". Because it is built from UNIFORM_LIGHTS it must stay below it and follows
// any rename of it.
inline const std::string UNIFORM_LIGHT_POSITION = UNIFORM_LIGHTS + "[].position";
inline const std::string UNIFORM_LIGHT_INTENSITIES = UNIFORM_LIGHTS + "[].intensities";
inline const std::string UNIFORM_DEPTH_MVP = "depthMVP";
inline const std::string UNIFORM_SHADOW_MAP_SAMPLER = "shadowMapSampler";
inline const std::string UNIFORM_NUM_MATERIALS = "numMaterials";
// Also an array of five, declared in the material block.
inline const std::string UNIFORM_MATERIALS = "materials";
// Holds "materials[].materialType"; index 0 gives "materials[0].materialType".
inline const std::string UNIFORM_MATERIAL_TYPE = UNIFORM_MATERIALS + "[].materialType";
inline const std::string UNIFORM_TINT_RED = "tintRed";
inline const std::string UNIFORM_TINT_GREEN = "tintGreen";
inline const std::string UNIFORM_TINT_BLUE = "tintBlue";
inline const std::string UNIFORM_HUE = "hue";
inline const std::string UNIFORM_SATURATION = "saturation";
inline const std::string UNIFORM_VALUE = "value";
inline const std::string UNIFORM_ALPHA = "alpha";
inline const std::string UNIFORM_MASK_TEX = "maskTex";
inline const std::string UNIFORM_TEXT_COLOR = "textColor";

// Attribute, output and varying names.
inline const std::string ATTRIBUTE_VERTEX_POSITION = "aVertexPosition";
inline const std::string ATTRIBUTE_VERTEX_COLOR = "aVertexColor";
inline const std::string ATTRIBUTE_VERTEX_NORMALS = "aVertexNormals";
inline const std::string ATTRIBUTE_VERTEX_UVS = "aVertexUVs";
inline const std::string FRAG_OUT_COLOR = "outColor";
inline const std::string VARYING_FRAG_COLOR = "fragColor";
inline const std::string VARYING_FRAG_UV = "fragUV";
inline const std::string VARYING_SHADOW_COORD = "shadowCoord";

// Component define names: each is its own name as text.
inline const std::string SHADER_COMPONENT_TEXTURE = "SHADER_COMPONENT_TEXTURE";
// These are meant to be joined with the preprocessor words above: GLSL_IFDEF +
// SHADER_COMPONENT_TEXTURE + GLSL_NEWLINE gives "#ifdef SHADER_COMPONENT_TEXTURE\n".
inline const std::string SHADER_COMPONENT_WORLDSPACEUVS = "SHADER_COMPONENT_WORLDSPACEUVS";
inline const std::string SHADER_COMPONENT_MASK_RENDER = "SHADER_COMPONENT_MASK_RENDER";
inline const std::string SHADER_COMPONENT_SHADOW = "SHADER_COMPONENT_SHADOW";
// Also the include guard of GLSL_INCLUDE_LIGHT. A source that defines this name before including
// the block gets no Light struct, no lights array and no light count.
inline const std::string SHADER_COMPONENT_LIGHT = "SHADER_COMPONENT_LIGHT";
inline const std::string SHADER_COMPONENT_PHONG = "SHADER_COMPONENT_PHONG";
// Likewise the include guard of GLSL_INCLUDE_MATERIAL.
inline const std::string SHADER_COMPONENT_MATERIAL = "SHADER_COMPONENT_MATERIAL";
inline const std::string SHADER_COMPONENT_AMBIENT = "SHADER_COMPONENT_AMBIENT";
inline const std::string SHADER_COMPONENT_DIFFUSE = "SHADER_COMPONENT_DIFFUSE";
inline const std::string SHADER_COMPONENT_BLINN = "SHADER_COMPONENT_BLINN";
inline const std::string SHADER_COMPONENT_VOXEL = "SHADER_COMPONENT_VOXEL";
inline const std::string SHADER_COMPONENT_TINT = "SHADER_COMPONENT_TINT";
inline const std::string SHADER_COMPONENT_HSV = "SHADER_COMPONENT_HSV";
inline const std::string SHADER_COMPONENT_ALPHA = "SHADER_COMPONENT_ALPHA";
inline const std::string SHADER_COMPONENT_TEXT = "SHADER_COMPONENT_TEXT";
inline const std::string SHADER_COMPONENT_NORMAL = "SHADER_COMPONENT_NORMAL";
inline const std::string SHADER_COMPONENT_DEPTH = "SHADER_COMPONENT_DEPTH";
inline const std::string SHADER_COMPONENT_SSAO = "SHADER_COMPONENT_SSAO";
inline const std::string SHADER_COMPONENT_MASK = "SHADER_COMPONENT_MASK";
inline const std::string SHADER_COMPONENT_MVP = "SHADER_COMPONENT_MVP";
inline const std::string SHADER_COMPONENT_DEPTH_OFFSET = "SHADER_COMPONENT_DEPTH_OFFSET";

// The light structure and its uniforms, guarded so that a second inclusion in
// one source adds nothing.
inline const std::string GLSL_INCLUDE_LIGHT =
    "#ifndef " + SHADER_COMPONENT_LIGHT + GLSL_NEWLINE +
    "#define " + SHADER_COMPONENT_LIGHT + GLSL_NEWLINE +
    "struct Light{\n\tint type;\n\tvec3 position;\n\tvec3 intensities;\n\tfloat ambientCoefficient;\n"
    "\tfloat attenuation;\n\tfloat cutoff;\n\tfloat coneAngle;\n\tvec3  coneDirection;\n};\nuniform Light " +
    UNIFORM_LIGHTS + "[" + "5" + "]" + GLSL_END_STATEMENT +
    "uniform int " + UNIFORM_NUM_LIGHTS + GLSL_END_STATEMENT +
    "#endif\n";

// Per-light surfaceToLight and attenuation for light i; the including source
// declares surfaceToLight, attenuation, fragWorldPosition and i.
inline const std::string GLSL_LIGHT_ATTENUATION =
    "if(lights[i].type == 1){" + GLSL_NEWLINE +
    "\t//DIRECTIONAL" + GLSL_NEWLINE +
    "\tsurfaceToLight = normalize(lights[i].position)" + GLSL_END_STATEMENT +
    "\tattenuation = lights[i].attenuation" + GLSL_END_STATEMENT +
    "} else {" + GLSL_NEWLINE +
    "\t//POINT" + GLSL_NEWLINE +
    "\tsurfaceToLight = normalize(lights[i].position - fragWorldPosition)" + GLSL_END_STATEMENT +
    "\t//attenuation" + GLSL_NEWLINE +
    "\tfloat distanceToLight = length(lights[i].position - fragWorldPosition)" + GLSL_END_STATEMENT +
    "\tif(lights[i].cutoff > 0){" + GLSL_NEWLINE +
    "\t\tdistanceToLight = min(distanceToLight, lights[i].cutoff)" + GLSL_END_STATEMENT +
    "\t\tattenuation = 1.0 - distanceToLight / lights[i].cutoff" + GLSL_END_STATEMENT +
    "\t\tattenuation = pow(lights[i].attenuation * attenuation, 2)" + GLSL_END_STATEMENT +
    "\t}else{" + GLSL_NEWLINE +
    "\t\tattenuation = 1.0 / (1.0 + lights[i].attenuation * pow(distanceToLight, 2))" + GLSL_END_STATEMENT +
    "\t}" + GLSL_NEWLINE +
    "\t\t//SPOTLIGHT" + GLSL_NEWLINE +
    "\t\tfloat lightToSurfaceAngle = degrees(acos(dot(-surfaceToLight, normalize(lights[i].coneDirection))))" +
    GLSL_END_STATEMENT +
    "\t\tif(lightToSurfaceAngle > lights[i].coneAngle){" + GLSL_NEWLINE +
    "\t\t\tattenuation = 0.0;" + GLSL_NEWLINE +
    "\t\t}" + GLSL_NEWLINE +
    "}";

// The material structure and its uniforms, guarded like the light block.
inline const std::string GLSL_INCLUDE_MATERIAL =
    "#ifndef " + SHADER_COMPONENT_MATERIAL +
    "\n#define " + SHADER_COMPONENT_MATERIAL +
    "\nstruct Material{\n\tfloat shininess;\n\tvec3 specularColor;\n};\nuniform Material " +
    UNIFORM_MATERIALS + "[" + "5" + "]" + GLSL_END_STATEMENT +
    "uniform int " + UNIFORM_NUM_MATERIALS + GLSL_END_STATEMENT +
    "#endif\n";
