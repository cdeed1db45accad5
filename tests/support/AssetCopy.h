// A private copy of the built assets folder in which single files can be damaged and restored.
#pragma once

#include <string>

namespace game::test {

/// A mirror of an assets folder made of hard links (a plain copy where linking fails), so that
/// making one costs little. A damaged file is written as a new file in place of its link, so
/// the original is never touched; restoring links the original again.
class AssetCopy {
  public:
    explicit AssetCopy(const std::string& original);
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    const std::string& path() const { return path_; }
    const std::string& original() const { return original_; }
    /// The original bytes of `relative`.
    std::string read(const std::string& relative) const;
    /// Puts `bytes` in place of `relative`.
    void replace(const std::string& relative, const std::string& bytes);
    /// Puts the original `relative` back.
    void restore(const std::string& relative);

  private:
    std::string original_;
    std::string path_;
};

}  // namespace game::test
