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

#endif  // OLPO_FILTER_SHADER_STORE_H
