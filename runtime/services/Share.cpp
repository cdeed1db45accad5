/*
 * Writes the shared text and link to a text file beside the picture: shots/a.png gives
 * shots/a.txt, replacing an earlier one.
 */
#include "runtime/services/Share.h"

#include <filesystem>
#include <fstream>

namespace rt::services {

void HouseShare::share(const std::string& text, const std::string& url,
                       const std::string& imagePath) {
    std::filesystem::path file(imagePath);
    file.replace_extension(".txt");
    std::ofstream out(file);
    if (out) out << text << url << "\n";
}

}  // namespace rt::services
