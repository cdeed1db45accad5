#include "runtime/Templates.h"

#include <stdexcept>

#include "runtime/Animator.h"
#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Label.h"
#include "runtime/Log.h"
#include "runtime/Resources.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"

namespace rt {

namespace {

constexpr int kMaxDepth = 64;

std::string lastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Vec2 vec2(const Json& j, Vec2 fallback) {
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    if (j.is_array() && j.size() >= 2) return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
}

Color color(const Json& j, const std::string& file) {
    Color c;
    if (j.is_string() && Color::parse(j.get<std::string>(), c)) return c;
    throw std::runtime_error(file + ": bad colour " + j.dump() +
                             " (use \"#rrggbb\" or \"#rrggbbaa\")");
}

// Names of the sprite keys a node may carry, and the component each makes.
const char* const kSpriteKeys[] = {"sprite", "image"};

// The node's name for messages, whatever shape the node has.
std::string nodeName(const Json& node) {
    if (node.is_object()) {
        auto it = node.find("name");
        if (it != node.end() && it->is_string()) return it->get<std::string>();
        it = node.find("include");
        if (it != node.end() && it->is_string()) return it->get<std::string>();
    }
    return "an object";
}

std::string spriteRef(const Json& field) {
    if (field.is_string()) return field.get<std::string>();
    return field.value("sprite", std::string());
}

}  // namespace

const Json& Templates::source(const std::string& resourcePath) {
    return resources_.json(resourcePath + ".json");
}

Object::Ptr Templates::build(const std::string& resourcePath) {
    try {
        const Json& j = source(resourcePath);
        if (!j.is_object())
            throw std::runtime_error(resourcePath + ".json: a template is one object");
        auto root = buildNode(j, resourcePath + ".json", nullptr, 0);
        root->setName(lastPart(resourcePath));
        return root;
    } catch (const std::exception& e) {
        log_.error(std::string("template ") + e.what());
        return nullptr;
    }
}

Object* Templates::instantiate(const std::string& resourcePath, Object& parent) {
    auto root = build(resourcePath);
    if (!root) return nullptr;
    root->setName(root->name() + "(Clone)");
    parent.addChild(root);
    return root.get();
}

std::vector<Object::Ptr> Templates::buildScene(const std::string& name) {
    std::vector<Object::Ptr> out;
    try {
        const Json& j = resources_.json("Scenes/" + name + ".json");
        for (auto& node : j.at("objects"))
            out.push_back(buildNode(node, "Scenes/" + name + ".json", nullptr, 0));
    } catch (const std::exception& e) {
        log_.error(std::string("scene ") + name + ": " + e.what());
        out.clear();
    }
    return out;
}

// A field of the wrong JSON type surfaces as a library error that names no file; the handlers
// at the end of buildNode and check say where it is (the innermost file of an include).
Object::Ptr Templates::buildNode(const Json& node, const std::string& file,
                                 std::vector<std::string>* problems, int depth) try {
    if (depth > kMaxDepth) throw std::runtime_error(file + ": templates nest too deeply");
    if (!node.is_object())
        throw std::runtime_error(file + ": an object entry is not a JSON object");
    Object::Ptr obj;
    if (node.contains("include")) {
        const std::string inc = node["include"].get<std::string>();
        const Json& j = source(inc);
        obj = buildNode(j, inc + ".json", problems, depth + 1);
        obj->setName(node.value("name", lastPart(inc)));
    } else {
        obj = Object::create(node.value("name", std::string("Object")));
    }
    Transform& t = obj->transform();
    if (node.contains("pos")) {
        const Json& p = node["pos"];
        t.position = {p.at(0).get<float>(), p.at(1).get<float>(),
                      p.size() > 2 ? p[2].get<float>() : 0.f};
    }
    if (node.contains("rot")) t.rotation = node["rot"].get<float>();
    if (node.contains("scale")) t.scale = vec2(node["scale"], {1, 1});
    if (node.contains("unit")) obj->setUnit(node["unit"].get<float>());
    if (node.contains("sortOrder")) obj->setSortOrder(node["sortOrder"].get<int>());

    for (const char* key : kSpriteKeys) {
        if (!node.contains(key)) continue;
        const Json& field = node[key];
        std::unique_ptr<SpriteRenderer> sr = std::string(key) == "image"
                                                 ? std::make_unique<Image>()
                                                 : std::make_unique<SpriteRenderer>();
        const std::string ref = spriteRef(field);
        if (!ref.empty()) {
            sr->sprite = resources_.sprite(ref);
            if (!sr->sprite) log_.debug("以下のspriteが見つかりません: " + lastPart(ref));
        }
        if (field.is_object()) {
            if (field.contains("size")) sr->size = vec2(field["size"], {});
            if (field.contains("ppu")) sr->pixelsPerUnit = field["ppu"].get<float>();
            if (field.contains("pivot")) sr->pivot = vec2(field["pivot"], {0.5f, 0.5f});
            if (field.contains("color")) sr->color = color(field["color"], file);
        }
        obj->addComponent(std::move(sr));
    }
    if (node.contains("rect")) {
        const Json& field = node["rect"];
        auto sr = std::make_unique<SpriteRenderer>();
        sr->size = vec2(field.at("size"), {});
        if (field.contains("color")) sr->color = color(field["color"], file);
        obj->addComponent(std::move(sr));
    }
    if (node.contains("text")) {
        const Json& field = node["text"];
        auto label = std::make_unique<Label>();
        if (field.is_string()) {
            label->text = field.get<std::string>();
        } else {
            label->text = field.value("text", std::string());
            label->font = field.value("font", label->font);
            label->fontSize = field.value("size", label->fontSize);
            label->lineSpacing = field.value("lineSpacing", label->lineSpacing);
            if (field.contains("box")) label->box = vec2(field["box"], {});
            if (field.contains("color")) label->color = color(field["color"], file);
            const std::string h = field.value("align", std::string("center"));
            label->hAlign = h == "left"    ? Label::HAlign::Left
                            : h == "right" ? Label::HAlign::Right
                                           : Label::HAlign::Center;
            const std::string v = field.value("valign", std::string("middle"));
            label->vAlign = v == "top"      ? Label::VAlign::Top
                            : v == "bottom" ? Label::VAlign::Bottom
                                            : Label::VAlign::Middle;
        }
        obj->addComponent(std::move(label));
    }
    if (node.contains("color")) {
        if (auto* g = obj->getComponent<Graphic>()) g->color = color(node["color"], file);
    }
    if (node.contains("collider")) {
        const Json& field = node["collider"];
        auto bc = std::make_unique<BoxCollider>();
        if (field.is_object()) {
            if (field.contains("size")) bc->size = vec2(field["size"], {});
            if (field.contains("offset")) bc->offset = vec2(field["offset"], {});
        }
        obj->addComponent(std::move(bc));
    }
    if (node.contains("button")) {
        const Json& field = node["button"];
        auto b = std::make_unique<Button>();
        if (field.is_string())
            b->onClickOperation = field.get<std::string>();
        else if (field.is_object())
            b->onClickOperation = field.value("onClick", std::string());
        obj->addComponent(std::move(b));
    }
    if (node.contains("animation")) {
        const Json& field = node["animation"];
        auto an = std::make_unique<Animator>();
        for (auto& c : field.value("clips", Json::array())) {
            try {
                an->clips.push_back(AnimationClip::fromJson(c));
            } catch (const std::exception& e) {
                throw std::runtime_error(file + ": animation of " + obj->name() + ": " + e.what());
            }
        }
        an->autoPlay = field.value("play", std::string());
        obj->addComponent(std::move(an));
    }
    for (auto& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", std::string());
        std::unique_ptr<Component> comp;
        try {
            comp = types_.create(type, c);
        } catch (const std::exception& e) {
            throw std::runtime_error(file + ": component " + type + " of " + obj->name() + ": " +
                                     e.what());
        }
        if (!comp) {
            const std::string msg =
                file + ": unknown component type \"" + type + "\" on " + obj->name();
            if (problems) problems->push_back(msg);
            log_.error("template " + msg);
            continue;
        }
        obj->addComponent(std::move(comp));
    }
    if (node.contains("active")) obj->setActive(node["active"].get<bool>());
    for (auto& child : node.value("children", Json::array())) {
        obj->addChild(buildNode(child, file, problems, depth + 1));
    }
    return obj;
} catch (const Json::exception& e) {
    throw std::runtime_error(file + ": " + nodeName(node) + ": " + e.what());
}

void Templates::check(const Json& node, const std::string& file, std::vector<std::string>& problems,
                      int depth) try {
    if (depth > kMaxDepth) {
        problems.push_back(file + ": templates nest too deeply");
        return;
    }
    if (!node.is_object()) {
        problems.push_back(file + ": an object entry is not a JSON object");
        return;
    }
    const std::string name = node.value("name", std::string("?"));
    for (const char* key : kSpriteKeys) {
        if (!node.contains(key)) continue;
        const std::string ref = spriteRef(node[key]);
        if (!ref.empty() && !resources_.sprite(ref)) {
            problems.push_back(file + ": " + name + " names the missing sprite \"" + ref + "\"");
        }
    }
    for (auto& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", std::string());
        if (!types_.has(type))
            problems.push_back(file + ": " + name + " has the unknown component type \"" + type +
                               "\"");
    }
    auto checkOp = [&](const std::string& op, const char* what) {
        if (!op.empty() && !types_.hasOperation(op)) {
            problems.push_back(file + ": " + name + " " + what + " the unknown operation \"" + op +
                               "\"");
        }
    };
    if (node.contains("button")) {
        const Json& b = node["button"];
        checkOp(b.is_string() ? b.get<std::string>() : b.value("onClick", std::string()), "calls");
    }
    if (node.contains("animation")) {
        for (auto& clip : node["animation"].value("clips", Json::array())) {
            for (auto& ev : clip.value("events", Json::array())) {
                const std::string op = ev.value("op", std::string());
                const size_t colon = op.find(':');
                checkOp(colon == std::string::npos ? op : op.substr(0, colon), "keys");
            }
        }
    }
    if (node.contains("include")) {
        const std::string inc = node["include"].get<std::string>();
        try {
            check(source(inc), inc + ".json", problems, depth + 1);
        } catch (const std::exception& e) {
            problems.push_back(file + ": include: " + e.what());
        }
    }
    for (auto& child : node.value("children", Json::array()))
        check(child, file, problems, depth + 1);
} catch (const Json::exception& e) {
    problems.push_back(file + ": " + nodeName(node) + ": " + e.what());
}

std::vector<std::string> Templates::validate(const std::string& path) {
    std::vector<std::string> problems;
    try {
        const Json& j = resources_.json(path);
        if (j.contains("objects")) {
            for (auto& n : j["objects"]) check(n, path, problems, 0);
        } else {
            check(j, path, problems, 0);
        }
        // Building catches wrong field types too.
        std::vector<std::string> buildProblems;
        if (j.contains("objects")) {
            for (auto& n : j["objects"]) buildNode(n, path, &buildProblems, 0);
        } else {
            buildNode(j, path, &buildProblems, 0);
        }
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    return problems;
}

}  // namespace rt
