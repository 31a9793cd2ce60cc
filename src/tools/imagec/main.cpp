// Build tool: turns the readable screen images of assets/images/*.txt into one C++
// source holding them as stored (compressed) images, looked up by name.
//   sximagec OUTPUT.cpp IMAGE.txt...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/image_text.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: sximagec OUTPUT.cpp IMAGE.txt...\n";
        return 2;
    }
    std::ostringstream body;
    body << "// Generated from assets/images by sximagec. Do not edit.\n"
         << "#include \"common/stored_images.h\"\n\nnamespace sx {\n\nnamespace {\n"
         << "struct Entry { std::string_view name; std::string_view bytes; };\n"
         << "const Entry kImages[] = {\n";
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << argv[i] << ": cannot be read\n";
            return 1;
        }
        auto parsed = sx::ParseImageText(text.str());
        if (auto* error = std::get_if<std::string>(&parsed)) {
            std::cerr << argv[i] << ": " << *error << "\n";
            return 1;
        }
        const auto& image = std::get<sx::ImageText>(parsed);
        const std::string stored = image.method < 0 ? sx::EncodeScreenImageSmallest(image.image)
                                                    : sx::EncodeScreenImage(image.image, image.method);
        body << "    {\"" << std::filesystem::path(argv[i]).stem().string() << "\", std::string_view(\"";
        for (unsigned char c : stored) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            body << hex;
        }
        body << "\", " << stored.size() << ")},\n";
    }
    body << "};\n}  // namespace\n\n"
         << "std::string_view StoredImage(std::string_view name) {\n"
         << "    for (const auto& e : kImages)\n        if (e.name == name) return e.bytes;\n"
         << "    return {};\n}\n\n}  // namespace sx\n";
    const std::string out = argv[1];
    std::ofstream file(out + ".tmp", std::ios::binary);
    file << body.str();
    file.close();
    if (!file) {
        std::cerr << out << ": cannot be written\n";
        return 1;
    }
    std::filesystem::rename(out + ".tmp", out);
    return 0;
}
