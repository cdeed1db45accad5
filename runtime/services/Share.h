#pragma once

#include <string>
#include <vector>

namespace rt::services {

/// The operating system's share sheet: a text, a link and a picture file.
class Share {
  public:
    virtual ~Share() = default;
    virtual void share(const std::string& text, const std::string& url,
                       const std::string& imagePath) = 0;
};

/// Desktop and web have no share sheet: the text and link are written beside the picture
/// (same name, ".txt"), so that the player finds both in the data folder.
class HouseShare : public Share {
  public:
    void share(const std::string& text, const std::string& url,
               const std::string& imagePath) override;
};

/// Keeps what was shared, for tests.
class ScriptedShare : public Share {
  public:
    struct Shared {
        std::string text, url, imagePath;
    };
    void share(const std::string& text, const std::string& url,
               const std::string& imagePath) override {
        shared.push_back({text, url, imagePath});
    }
    std::vector<Shared> shared;
};

}  // namespace rt::services
