// The stored fragment programs.  Each text is held scrambled in the library's
// read-only data and is unscrambled into one static buffer of its stored
// length, shared by every filter that uses it.
#ifndef OLPO_FILTER_SHADER_STORE_H
#define OLPO_FILTER_SHADER_STORE_H

// Storage order of the stored programs.
enum ShaderId : int {
    Shader01 = 1, Shader02, Shader03, Shader04, Shader05, Shader06, Shader07, Shader08, Shader09,
    Shader10, Shader11, Shader12, Shader13, Shader14, Shader15, Shader16, Shader17, Shader18,
    Shader19, Shader20, Shader21, Shader22, Shader23, Shader24, Shader25, Shader26, Shader27,
    Shader28, Shader29, Shader30, Shader31, Shader32, Shader33, Shader34, Shader35, Shader36,
    Shader37, Shader38, Shader39, Shader40, Shader41, Shader42, Shader43, Shader44, Shader45,
    Shader46, Shader47, Shader48, Shader49,
};

constexpr int kStoredShaderCount = 49;

// Writes storedLength bytes of plain text to destination and returns 0;
// returns -1 without writing when destinationLength < storedLength or when
// the working buffer cannot be allocated.
int UnscrambleShaderSource(const void* stored, int storedLength, void* destination,
                           int destinationLength);

// The stored (scrambled) bytes of a program and their length; null / 0 for
// an id outside Shader01..Shader49.
const unsigned char* StoredShaderData(int id);
int StoredShaderLength(int id);

// The static plain-text buffer of a program (stored length bytes).
char* ShaderBuffer(int id);

// Unscrambles the program into its static buffer and returns the buffer
// (a NUL-terminated text); null for an unknown id.
const char* UnscrambleShader(int id);

// ---- a class's own programs ----

// Storage order of shaders/own/catalogue.txt (one name per entry there).
enum OwnShaderId : int {
    OwnShadowsHighlights = 1,  // "ShadowsHighlights": the shadows-and-highlights pass of T1Filter
};

// The number of own programs in the store; 0 until shaderpack wrote them.
int OwnShaderCount();
// The catalogue name of an own program; null for an unknown id.
const char* OwnShaderName(int id);
// The id of the own program of that catalogue name; 0 when there is none.
int FindOwnShader(const char* name);
// The stored (scrambled) bytes and their length; null / 0 for an unknown id.
const unsigned char* StoredOwnShaderData(int id);
int StoredOwnShaderLength(int id);
// The static plain-text buffer of an own program (stored length bytes).
char* OwnShaderBuffer(int id);
// Unscrambles the own program into its static buffer and returns the buffer
// (a NUL-terminated text); null for an unknown id.
const char* UnscrambleOwnShader(int id);

#endif  // OLPO_FILTER_SHADER_STORE_H
