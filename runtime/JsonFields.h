#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/Json.h"
#include "runtime/Math.h"

namespace rt {

/// One JSON object of an asset file, read with checks: a key the format does not know, or a
/// value of the wrong kind or out of its range, throws LoadError saying where it is
/// ("Prefabs/Room3/Room3.json: Room3/Door: \"postion\" is not a key …"). Ranges keep every
/// number the runtime computes with finite, and every cast to an integer defined.
class JsonFields {
  public:
    /// `where` is the file and the place inside it, as messages should show it.
    JsonFields(const Json& object, std::string where);

    const std::string& where() const { return where_; }
    const Json& json() const { return j_; }
    /// Refuses any key outside `keys`.
    void allowOnly(std::initializer_list<std::string_view> keys) const;
    bool has(std::string_view key) const { return j_.contains(key); }
    const Json& at(std::string_view key) const;

    float number(std::string_view key, float lo, float hi, float fallback) const;
    int integer(std::string_view key, int lo, int hi, int fallback) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key, const std::string& fallback = {}) const;
    /// A string out of `values`; anything else is refused.
    std::string oneOf(std::string_view key, std::initializer_list<std::string_view> values,
                      const std::string& fallback) const;
    /// `[x, y]` (or one number for both when `scalarToo`), each in [lo, hi].
    Vec2 pair(std::string_view key, float lo, float hi, Vec2 fallback,
              bool scalarToo = false) const;
    Color colour(std::string_view key, Color fallback) const;

    /// Throws LoadError: "<where>: <key>: expected <expected>, found <a short form of it>".
    [[noreturn]] void fail(std::string_view key, const std::string& expected) const;

    /// A finite number in [lo, hi], or LoadError naming `where`.
    static float checkedNumber(const Json& v, float lo, float hi, const std::string& where);
    /// A short, bounded form of a value for messages.
    static std::string shortForm(const Json& v);

  private:
    const Json& j_;
    std::string where_;
};

}  // namespace rt
