// Build tool: stores the fragment programs of shaders/ in scrambled form.
//
//   shaderpack CATALOGUE SHADER_DIR [OWN_CATALOGUE OWN_DIR] OUTPUT.cpp
//
// CATALOGUE lists "ShaderNN LENGTH" in storage order.  Each SHADER_DIR/ShaderNN.frag
// is padded with NULs to exactly LENGTH bytes; a text that does not fit (with
// its NUL) stops the build.  A program whose file does not exist yet is
// stored as an empty text.
//
// OWN_CATALOGUE lists "NAME LENGTH" for the programs that one class uses
// alone; each OWN_DIR/NAME.frag is stored the same way, under the same
// scheme, in a second table.  An own program's file must exist.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "filter/ShaderScramble.h"

namespace {

struct Entry {
    std::string name;
    int length = 0;
    std::string text;
};

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

bool IsName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

// Reads "NAME LENGTH" lines (blank lines and '#' comments skipped).
bool ReadCatalogue(const std::string& path, std::vector<Entry>* entries) {
    std::ifstream catalogue(path);
    if (!catalogue) {
        std::cerr << "shaderpack: cannot read catalogue " << path << "\n";
        return false;
    }
    std::string line;
    while (std::getline(catalogue, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Entry entry;
        if (!(fields >> entry.name >> entry.length) || entry.length <= 0 || !IsName(entry.name)) {
            std::cerr << "shaderpack: bad catalogue line in " << path << ": " << line << "\n";
            return false;
        }
        for (const Entry& other : *entries) {
            if (other.name == entry.name) {
                std::cerr << "shaderpack: " << path << " lists " << entry.name << " twice\n";
                return false;
            }
        }
        entries->push_back(entry);
    }
    return true;
}

// Reads DIR/NAME.frag for every entry and checks that each text fits its
// stored length with its NUL.  missingIsEmpty: a missing file is an empty
// text (else an error).
bool ReadTexts(const std::string& dir, bool missingIsEmpty, std::vector<Entry>* entries) {
    bool ok = true;
    for (Entry& entry : *entries) {
        const std::string path = dir + "/" + entry.name + ".frag";
        if (!ReadFile(path, &entry.text)) {
            entry.text.clear();
            if (!missingIsEmpty) {
                std::cerr << "shaderpack: cannot read " << path << "\n";
                ok = false;
            }
            continue;
        }
        if (entry.text.find('\0') != std::string::npos) {
            std::cerr << "shaderpack: " << path << " holds a NUL byte\n";
            ok = false;
            continue;
        }
        const size_t needed = entry.text.size() + 1;
        if (needed > static_cast<size_t>(entry.length)) {
            std::cerr << "shaderpack: " << path << " needs " << needed
                      << " bytes with its NUL, more than its stored length of " << entry.length
                      << " bytes\n";
            ok = false;
        }
    }
    return ok;
}

// Writes the scrambled texts of entries back to back as the body of a byte
// array and returns their total length; offsets receives each text's start.
int WriteScrambled(const std::vector<Entry>& entries, const uint8_t* key, std::ostringstream& out,
                   std::vector<int>* offsets) {
    int total = 0;
    for (const Entry& entry : entries) {
        offsets->push_back(total);
        std::string padded = entry.text;
        padded.resize(static_cast<size_t>(entry.length), '\0');
        for (int i = 0; i < entry.length; ++i) {
            const int block = i / shader_scramble::kBlockSize;
            const int position = i % shader_scramble::kBlockSize;
            const uint8_t stored = shader_scramble::ScrambleByte(key, block, position,
                                                                 static_cast<uint8_t>(padded[i]));
            if ((total + i) % 16 == 0) {
                out << "\n   ";
            }
            out << " " << static_cast<int>(stored) << ",";
        }
        total += entry.length;
    }
    return total;
}

// "{0, a, b, ...}": index 0 unused.
template <typename Values, typename Field>
void WriteIndexed(std::ostringstream& out, const Values& values, Field field) {
    out << "{0";
    for (const auto& value : values) {
        out << ", " << field(value);
    }
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: shaderpack CATALOGUE SHADER_DIR [OWN_CATALOGUE OWN_DIR] OUTPUT.cpp\n";
        return 2;
    }
    const std::string outputPath = argv[argc - 1];

    std::vector<Entry> entries;
    if (!ReadCatalogue(argv[1], &entries)) {
        return 1;
    }
    if (entries.size() != 49) {
        std::cerr << "shaderpack: the catalogue lists " << entries.size()
                  << " programs; the library stores 49\n";
        return 1;
    }
    std::vector<Entry> own;
    if (argc == 6 && !ReadCatalogue(argv[3], &own)) {
        return 1;
    }

    bool ok = ReadTexts(argv[2], true, &entries);
    if (argc == 6) {
        ok = ReadTexts(argv[4], false, &own) && ok;
    }
    if (!ok) {
        return 1;
    }

    uint8_t key[shader_scramble::kBlockSize];
    shader_scramble::BuildKey(key);

    std::ostringstream out;
    out << "// Generated by shaderpack from shaders/: do not edit.\n";
    out << "extern const unsigned char g_storedShaders[];\n";
    out << "extern const int g_storedShaderOffsets[];\n";
    out << "extern const int g_storedShaderLengths[];\n";
    out << "extern const int g_storedShaderTotal;\n";
    out << "extern char g_shaderBuffers[];\n";
    out << "extern const int g_ownShaderCount;\n";
    out << "extern const unsigned char g_ownShaders[];\n";
    out << "extern const int g_ownShaderOffsets[];\n";
    out << "extern const int g_ownShaderLengths[];\n";
    out << "extern const char* const g_ownShaderNames[];\n";
    out << "extern char g_ownShaderBuffers[];\n";

    out << "const unsigned char g_storedShaders[] = {";
    std::vector<int> offsets;
    const int total = WriteScrambled(entries, key, out, &offsets);
    out << "\n};\n";
    out << "const int g_storedShaderOffsets[] = ";
    WriteIndexed(out, offsets, [](int offset) { return offset; });
    out << "const int g_storedShaderLengths[] = ";
    WriteIndexed(out, entries, [](const Entry& entry) { return entry.length; });
    out << "const int g_storedShaderTotal = " << total << ";\n";
    out << "char g_shaderBuffers[" << total + 1 << "];\n";

    // The own programs; a store without any still defines every table.
    out << "const int g_ownShaderCount = " << own.size() << ";\n";
    out << "const unsigned char g_ownShaders[] = {";
    std::vector<int> ownOffsets;
    const int ownTotal = WriteScrambled(own, key, out, &ownOffsets);
    out << (own.empty() ? "0" : "") << "\n};\n";
    out << "const int g_ownShaderOffsets[] = ";
    WriteIndexed(out, ownOffsets, [](int offset) { return offset; });
    out << "const int g_ownShaderLengths[] = ";
    WriteIndexed(out, own, [](const Entry& entry) { return entry.length; });
    out << "const char* const g_ownShaderNames[] = {\"\"";
    for (const Entry& entry : own) {
        out << ", \"" << entry.name << "\"";
    }
    out << "};\n";
    out << "char g_ownShaderBuffers[" << ownTotal + 1 << "];\n";

    // Write only when the content changed, so an unchanged store does not
    // rebuild the library.
    std::string previous;
    if (ReadFile(outputPath, &previous) && previous == out.str()) {
        return 0;
    }
    std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) {
        std::cerr << "shaderpack: cannot write " << outputPath << "\n";
        return 1;
    }
    return 0;
}
