/*
 * Generates per-fragment Phong lighting and uploads the lights and materials it reads. All of its
 * fragment text sits inside #ifndef of the Blinn define, so a Blinn component in the same shader
 * removes both the body and the colour multiply. load re-arms a full send of every light after a
 * relink. configureUniforms sends the lights through configureLights and the materials of mesh
 * renderables.
 */
#include "render/shader/ShaderComponentPhong.h"

#include "render/MeshInterface.h"
#include "render/shader/LightingUniforms.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentPhong::ShaderComponentPhong(ComponentShaderBase* shader) : ShaderComponent(shader) {}

void ShaderComponentPhong::load() {
    // Each time the component is loaded anew, the new program holds no light values, so the next
    // configure must send all of them.
    if (!loaded) everyLightPending = true;
    ShaderComponent::load();
}

std::string ShaderComponentPhong::getVertexVariablesString() {
    return GLSL_DEFINE + SHADER_COMPONENT_PHONG + GLSL_NEWLINE;
}

std::string ShaderComponentPhong::getFragmentVariablesString() {
    // The fragment stage also receives the light and material declaration text that the loops
    // below index.
    return GLSL_DEFINE + SHADER_COMPONENT_PHONG + GLSL_NEWLINE + GLSL_INCLUDE_LIGHT + GLSL_INCLUDE_MATERIAL;
}

std::string ShaderComponentPhong::getVertexBodyString() { return GLSL_EMPTY; }

// The camera position is computed as -V[3].xyz * mat3(V), which for a rigid view matrix gives the
// eye in world space. The body reads modFrag, which this component does not declare. Every light
// is paired with every material and each pair's gamma-corrected colour is added, so two lights and
// three materials sum six terms. A linear 0.25 becomes pow(0.25, 1/2.2) ≈ 0.533. Ambient is not
// attenuated, and specular is clamped per pair and computed only where diffuse is positive.
std::string ShaderComponentPhong::getFragmentBodyString() {
    return GLSL_IFNDEF + SHADER_COMPONENT_BLINN + GLSL_NEWLINE +
           "mat3 normalMatrix = transpose(inverse(mat3(" + UNIFORM_MODEL_MAT + ")))" + GLSL_END_STATEMENT +
           "vec3 normal = normalize(normalMatrix * fragNormal)" + GLSL_END_STATEMENT +
           "vec3 fragWorldPosition = vec3(" + UNIFORM_MODEL_MAT + " * vec4(fragVert, 1))" + GLSL_END_STATEMENT +
           "vec3 cameraPosition = -" + UNIFORM_VIEW_MAT + "[3].xyz * mat3(" + UNIFORM_VIEW_MAT + ")" +
           GLSL_END_STATEMENT +
           "vec3 surfaceToCamera = normalize(cameraPosition - fragWorldPosition)" + GLSL_END_STATEMENT +
           "vec3 outColorPhong = vec3(0)" + GLSL_END_STATEMENT +
           "vec3 surfaceToLight = vec3(0)" + GLSL_END_STATEMENT +
           "float attenuation = 1.0" + GLSL_END_STATEMENT +
           "for(int i = 0; i < " + UNIFORM_NUM_LIGHTS + "; i++){" + GLSL_NEWLINE +
           "for(int j = 0; j < " + UNIFORM_NUM_MATERIALS + "; j++){" + GLSL_NEWLINE +
           GLSL_LIGHT_ATTENUATION +
           "vec3 ambient = " + UNIFORM_LIGHTS + "[i].ambientCoefficient * modFrag.rgb * " + UNIFORM_LIGHTS +
           "[i].intensities" + GLSL_END_STATEMENT +
           "//diffuse" + GLSL_NEWLINE +
           "float diffuseCoefficient = max(0.0, dot(normal, surfaceToLight))" + GLSL_END_STATEMENT +
           "vec3 diffuse = diffuseCoefficient * modFrag.rgb * " + UNIFORM_LIGHTS + "[i].intensities" +
           GLSL_END_STATEMENT +
           "//specular" + GLSL_NEWLINE +
           "float specularCoefficient = 0.0" + GLSL_END_STATEMENT +
           "//only calculate specular for the front side of the surface" + GLSL_NEWLINE +
           "if(diffuseCoefficient > 0.0){" + GLSL_NEWLINE +
           "vec3 reflectDirection = reflect(-surfaceToLight, normal)" + GLSL_END_STATEMENT +
           "vec3 viewDirection = surfaceToCamera;" + GLSL_NEWLINE +
           "specularCoefficient = pow(max(0.0, dot(reflectDirection, viewDirection)), materials[j].shininess)" +
           GLSL_END_STATEMENT +
           "}\nvec3 specular = specularCoefficient * materials[j].specularColor * " + UNIFORM_LIGHTS +
           "[i].intensities" + GLSL_END_STATEMENT +
           "specular = clamp(specular, 0.0, 1.0);" + GLSL_NEWLINE +
           "//linear color (color before gamma correction)" + GLSL_NEWLINE +
           "vec3 linearColor = ambient + attenuation * (diffuse + specular)" + GLSL_END_STATEMENT +
           "//final color (after gamma correction)" + GLSL_NEWLINE +
           "vec3 gamma = vec3(1.0/2.2, 1.0/2.2, 1.0/2.2)" + GLSL_END_STATEMENT +
           "vec3 gammaColor = pow(linearColor, gamma)" + GLSL_END_STATEMENT +
           "outColorPhong += gammaColor" + GLSL_END_STATEMENT +
           "}" + GLSL_NEWLINE +
           "}" + GLSL_NEWLINE +
           GLSL_ENDIF + GLSL_NEWLINE;
}

std::string ShaderComponentPhong::getOutColorMod() {
    // This line stays under the same #ifndef as the body, since outColorPhong exists only when
    // that body is emitted.
    return GLSL_IFNDEF + SHADER_COMPONENT_BLINN + GLSL_NEWLINE +
           FRAG_OUT_COLOR + " *= vec4(outColorPhong, 1)" + GLSL_END_STATEMENT +
           GLSL_ENDIF + GLSL_NEWLINE;
}

void ShaderComponentPhong::configureUniforms(MatrixStack*, RenderOptions* options, NodeRenderable* renderable) {
    // The pending flag is cleared only when configureLights returns true, so the full send is
    // retried on the next configure.
    if (configureLights(options, renderable, everyLightPending)) everyLightPending = false;
    // Materials are sent only for renderables that are MeshInterface. For any other renderable the
    // material uniforms keep whatever they last held.
    if (auto* mesh = dynamic_cast<MeshInterface*>(renderable)) configureMaterials(options, mesh);
}

void ShaderComponentPhong::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    configureUniforms(stack, options, renderable);
}
