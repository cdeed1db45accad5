/*
 * Turns JSON templates and scenes into object trees in two steps: compile() reads and checks a
 * node with everything below it into plain Node values, and make() creates objects from them.
 * build() keeps the compiled tree by resource path, so later builds run only make(); scenes and
 * validation use buildNode(), which does both steps each time. What stops a build travels as an
 * exception up to build(), sceneProblem() or validate(), which turn it into a log line, a returned
 * message or a list entry. Compiled nodes point into JSON held by the resources, which must stay
 * in place while they are used.
 */
#include "runtime/Templates.h"

#include <algorithm>

#include "runtime/Animator.h"
#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/JsonFields.h"
#include "runtime/Label.h"
#include "runtime/LoadError.h"
#include "runtime/Log.h"
#include "runtime/Resources.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"

namespace rt {

namespace {

// Children and includes both add one level. The root is at 0, so level 64 is still accepted and 65
// refused.
constexpr int kMaxDepth = 64;
// Far above any real template; stops a file that includes itself several times from
// building an exponential tree.
constexpr int kMaxObjects = 20000;

// Ranges of a template's numbers: wide enough for any layout, narrow enough that every
// computed coordinate stays finite.
constexpr float kMaxCoord = 100000;
// Also bounds a picture's pivot, and is the upper end of "unit".
constexpr float kMaxScale = 10000;
constexpr float kMaxAngle = 100000;
// The lower end is -kMaxSortOrder - 1, so orders run from -32768 to 32767, the range of a signed
// 16-bit integer.
constexpr int kMaxSortOrder = 32767;

// "Images/Room1/Desk" gives "Desk"; a path without a slash comes back whole, and one that ends in
// a slash gives an empty string.
std::string lastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A font is named, not given as a path: letters, digits, '-' and '_'.
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// Takes both spellings of a picture, the bare string and the object form. An object without a
// "sprite" string gives an empty reference, which make() leaves as a plain coloured rectangle.
std::string spriteRef(const Json& field) {
    if (field.is_string()) return field.get<std::string>();
    if (field.is_object() && field.contains("sprite") && field["sprite"].is_string())
        return field["sprite"].get<std::string>();
    return {};
}

// A key left out gives an empty array, so callers can loop without asking first. That array is
// static because a reference to it is returned.
const Json& arrayAt(const JsonFields& f, const char* key, const char* what) {
    static const Json empty = Json::array();
    if (!f.has(key)) return empty;
    if (!f.at(key).is_array()) f.fail(key, what);
    return f.at(key);
}

}  // namespace

/// What one build carries down the tree: the innermost file (messages name it), the files of the
/// includes being built (to stop a cycle), the problems validation collects, and a budget.
struct Templates::Build {
    std::string file;
    std::vector<std::string> includes;
    // Null in an ordinary build: problems that do not stop it are then dropped by compile(), and
    // its sprite check is skipped.
    std::vector<std::string>* problems = nullptr;
    // Nodes compiled so far. The count is handed into an include and taken back afterwards, so the
    // limit covers the whole tree and not each file by itself.
    int objects = 0;
};

const Json& Templates::source(const std::string& resourcePath) {
    return resources_.json(resourcePath + ".json");
}

Object::Ptr Templates::build(const std::string& resourcePath) {
    try {
        // A template is read and checked the first time it is built, then built from what was
        // read: rooms and details are built again and again in play.
        auto it = compiled_.find(resourcePath);
        if (it == compiled_.end()) {
            Build b{resourcePath + ".json", {resourcePath + ".json"}, nullptr, 0};
            const Json& j = source(resourcePath);
            if (!j.is_object()) throw LoadError(b.file + ": a template is one JSON object");
            // compile() runs before the entry is added, so a template that fails leaves nothing in
            // the cache and is read and checked again at the next build.
            it = compiled_.emplace(resourcePath, compile(j, lastPart(resourcePath), b, 0)).first;
        }
        auto root = make(*it->second);
        // The file's name wins over a "name" written in the template's root node.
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
    // Renamed before it is attached, so anything that attaching sets off already sees the final
    // name.
    root->setName(root->name() + "(Clone)");
    parent.addChild(root);
    return root.get();
}

std::vector<Object::Ptr> Templates::buildScene(const std::string& name) {
    std::vector<Object::Ptr> out;
    // Roots are handed over one by one as they are built: if the third fails, the first two are
    // already in `out`. They are dropped so that the caller gets a whole scene or none.
    if (auto problem = sceneProblem(name, &out)) {
        log_.error("scene " + *problem);
        out.clear();
    }
    return out;
}

std::optional<std::string> Templates::sceneProblem(const std::string& name,
                                                   std::vector<Object::Ptr>* roots,
                                                   std::vector<std::string>* problems) {
    const std::string file = "Scenes/" + name + ".json";
    try {
        // Checked before the file is asked for, so a name like "Room3/Door" is refused here and
        // not looked up as a path below Scenes/.
        if (name.empty() || name.find('/') != std::string::npos)
            throw LoadError("scene \"" + name + "\": a scene is named without a folder");
        // One Build serves all the roots, so they share a single object budget.
        Build b{file, {file}, problems, 0};
        const JsonFields f(resources_.json(file), file);
        f.allowOnly({"scene", "objects"});
        // Read for its check alone; the value is not used.
        f.text("scene");
        const Json& objects = arrayAt(f, "objects", "an array of root objects");
        for (size_t i = 0; i < objects.size(); ++i) {
            const Json& node = objects[i];
            std::string path = "objects[" + std::to_string(i) + "]";
            // Messages name the root by its own name where it has one, and by its index otherwise.
            if (node.is_object() && node.contains("name") && node["name"].is_string())
                path = node["name"].get<std::string>();
            auto obj = buildNode(node, path, b, 0);
            if (roots) roots->push_back(std::move(obj));
        }
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

/// A template's node as read and checked once: building it again makes objects from these
/// values without reading or checking its JSON again.
struct Templates::Node {
    struct Picture {
        bool image = false;  // an Image (UI) rather than a SpriteRenderer
        std::string key;     // "sprite" or "image", for messages
        std::string ref;     // the sprite named, or empty
        std::string atlas;   // the atlas it names ("Images/Room1" of "Images/Room1/Desk"), or empty
        Vec2 size, pivot;
        float pixelsPerUnit = 1;
        Color color;
    };
    struct Part {
        std::string type;
        const Json* json = nullptr;  // the component's fields, kept by the resources
        std::string where;
    };
    // The file and object path, kept because make() still has to say where a problem is when the
    // node's JSON is no longer at hand.
    std::string where;
    std::string name;
    std::shared_ptr<const Node> base;  // the included template, when there is one
    // Unset means the key was left out. make() then leaves the included template's value, or the
    // default of a new object, as it is.
    std::optional<Vec3> position;
    std::optional<float> rotation, unit;
    std::optional<Vec2> scale;
    std::optional<int> sortOrder;
    std::vector<Picture> pictures;
    // Plain values, not components: a behaviour's destructor stops its routines in the current
    // engine, so the cache keeps none to destroy at tear-down.
    struct Rect {
        Vec2 size;
        Color color;
    };
    struct Text {
        std::string text, font;
        float fontSize = 0, lineSpacing = 0;
        Vec2 box;
        Color color;
        Label::HAlign hAlign = Label::HAlign::Center;
        Label::VAlign vAlign = Label::VAlign::Middle;
    };
    struct Collider {
        Vec2 size, offset;
    };
    struct Animation {
        std::vector<AnimationClip> clips;
        std::string autoPlay;
    };
    std::optional<Rect> rect;
    std::optional<Text> label;
    std::optional<Color> color;
    std::optional<Collider> collider;
    // Unset means no button. An empty operation still makes one.
    std::optional<std::string> button;
    std::optional<Animation> animation;
    std::vector<Part> parts;
    std::optional<bool> active;
    std::vector<std::shared_ptr<const Node>> children;
};

// For trees built once: the compiled node lives just until make() returns and does not enter the
// cache.
Object::Ptr Templates::buildNode(const Json& node, const std::string& path, Build& b, int depth) {
    return make(*compile(node, path, b, depth));
}

// Goes depth first: the included template, then this node's own values, then its children.
// Includes are compiled afresh here, without a look at compiled_.
std::shared_ptr<const Templates::Node> Templates::compile(const Json& node, const std::string& path,
                                                          Build& b, int depth) {
    auto n = std::make_shared<Node>();
    n->where = b.file + ": " + path;
    const std::string& where = n->where;
    if (depth > kMaxDepth) throw LoadError(where + ": templates nest too deeply");
    // Counts this node before comparing, so the 20000th passes and the 20001st is refused. A node
    // with an include counts once for itself and once for the included root.
    if (++b.objects > kMaxObjects)
        throw LoadError(where + ": more than " + std::to_string(kMaxObjects) + " objects");
    const JsonFields f(node, where);
    f.allowOnly({"name", "active", "pos", "rot", "scale", "unit", "sortOrder", "sprite", "image",
                 "rect", "text", "color", "collider", "button", "animation", "components",
                 "include", "children"});
    // Problems a build can live with. They are kept just for validation; in an ordinary build
    // make() logs missing atlases and unknown component types itself.
    auto soft = [&](const std::string& problem) {
        if (b.problems) b.problems->push_back(problem);
    };

    if (f.has("include")) {
        const std::string inc = f.text("include");
        const std::string incFile = inc + ".json";
        // The list holds the chain of files from the outermost down to this one, not all files
        // seen. A template may therefore be included twice side by side, while A including B
        // including A is refused.
        if (std::find(b.includes.begin(), b.includes.end(), incFile) != b.includes.end())
            throw LoadError(where + ": include \"" + inc + "\" includes itself");
        const Json* j = nullptr;
        try {
            // Caught only to put the including object in front of the message, since the read
            // error alone does not tell who asked for the file.
            j = &source(inc);
        } catch (const std::exception& e) {
            throw LoadError(where + ": include: " + e.what());
        }
        // A Build of its own makes messages name the included file, and its copy of the chain
        // keeps this include out of the siblings' chains. The budget goes in and comes back: with
        // 10 objects counted and an included tree of 5, b.objects ends at 15.
        Build inner{incFile, b.includes, b.problems, b.objects};
        inner.includes.push_back(incFile);
        n->base = compile(*j, path, inner, depth + 1);
        b.objects = inner.objects;
        // The included root's own name is not used: without a "name" here, including
        // "Prefabs/Room3/Room3" gives "Room3".
        n->name = f.text("name", lastPart(inc));
    } else {
        n->name = f.text("name", "Object");
    }
    if (f.has("pos")) {
        const Json& p = f.at("pos");
        if (!p.is_array() || p.size() < 2 || p.size() > 3) f.fail("pos", "[x, y] or [x, y, z]");
        const std::string w = where + ": pos";
        // The position is replaced as a whole: [x, y] over an included template sets z to 0 and
        // does not keep the template's z.
        n->position =
            Vec3{JsonFields::checkedNumber(p[0], -kMaxCoord, kMaxCoord, w),
                 JsonFields::checkedNumber(p[1], -kMaxCoord, kMaxCoord, w),
                 p.size() > 2 ? JsonFields::checkedNumber(p[2], -kMaxCoord, kMaxCoord, w) : 0.f};
    }
    // Left out, the placement is the included template's (or the default one).
    if (f.has("rot")) n->rotation = f.number("rot", -kMaxAngle, kMaxAngle, 0);
    if (f.has("scale")) n->scale = f.pair("scale", -kMaxScale, kMaxScale, {1, 1}, true);
    // The lower end keeps the unit above zero.
    if (f.has("unit")) n->unit = f.number("unit", 0.001f, kMaxScale, 1);
    if (f.has("sortOrder"))
        n->sortOrder = f.integer("sortOrder", -kMaxSortOrder - 1, kMaxSortOrder, 0);

    // A node may have both keys; it then gets two pictures, the "sprite" one first.
    for (const char* key : {"sprite", "image"}) {
        if (!f.has(key)) continue;
        const Json& field = f.at(key);
        Node::Picture pic;
        pic.image = std::string(key) == "image";
        pic.key = key;
        // The defaults are read from a fresh component, so a default changed in the class reaches
        // templates without a second copy here.
        const SpriteRenderer defaults;
        pic.size = defaults.size;
        pic.pixelsPerUnit = defaults.pixelsPerUnit;
        pic.pivot = defaults.pivot;
        pic.color = defaults.color;
        if (field.is_object()) {
            const JsonFields s(field, where + ": " + key);
            s.allowOnly({"sprite", "size", "ppu", "pivot", "color"});
            s.text("sprite");
            pic.size = s.pair("size", 0, kMaxCoord, pic.size);
            pic.pixelsPerUnit = s.number("ppu", 0.001f, kMaxCoord, pic.pixelsPerUnit);
            pic.pivot = s.pair("pivot", -kMaxScale, kMaxScale, pic.pivot);
            pic.color = s.colour("color", pic.color);
        } else if (!field.is_string()) {
            f.fail(key,
                   "\"Images/<Atlas>/<Sprite>\" or {\"sprite\", \"size\", \"ppu\", \"pivot\", "
                   "\"color\"}");
        }
        pic.ref = spriteRef(field);
        if (!pic.ref.empty()) {
            if (auto problem = Resources::pathProblem(pic.ref))
                throw LoadError(where + ": " + key + ": " + *problem);
            // "Images/Room1/Desk" gives the atlas "Images/Room1". A reference without a slash
            // leaves the atlas empty, which atlasMissing() does not count as missing.
            if (const size_t slash = pic.ref.rfind('/'); slash != std::string::npos)
                pic.atlas = pic.ref.substr(0, slash);
            // Asked only in validation, because make() does its own lookup at each build. The
            // atlas comes first, so no sprite is sought in one known to be absent.
            if (b.problems && (atlasMissing(pic.atlas) || !resources_.sprite(pic.ref)))
                soft(where + " names the missing sprite \"" + pic.ref + "\"");
        }
        n->pictures.push_back(std::move(pic));
    }
    if (f.has("rect")) {
        const JsonFields r(f.at("rect"), where + ": rect");
        r.allowOnly({"size", "color"});
        // A picture without a size can fall back on its sprite's; a rect has no sprite to measure,
        // so its size is required.
        if (!r.has("size")) r.fail("size", "[w, h]");
        const SpriteRenderer defaults;
        n->rect = Node::Rect{r.pair("size", 0, kMaxCoord, {}), r.colour("color", defaults.color)};
    }
    if (f.has("text")) {
        const Json& field = f.at("text");
        const Label defaults;
        Node::Text& label = n->label.emplace(Node::Text{{},
                                                        defaults.font,
                                                        defaults.fontSize,
                                                        defaults.lineSpacing,
                                                        defaults.box,
                                                        defaults.color,
                                                        defaults.hAlign,
                                                        defaults.vAlign});
        // The short form sets the text alone; font, sizes, box, colour and alignment stay at the
        // Label's defaults.
        if (field.is_string()) {
            label.text = field.get<std::string>();
        } else {
            const JsonFields l(field, where + ": text");
            l.allowOnly({"text", "size", "color", "box", "align", "valign", "font", "lineSpacing"});
            label.text = l.text("text");
            label.font = l.text("font", label.font);
            if (!plainName(label.font)) l.fail("font", "a font's name (letters, digits, - and _)");
            label.fontSize = l.number("size", 1, 1000, label.fontSize);
            label.lineSpacing = l.number("lineSpacing", 0.1f, 10, label.lineSpacing);
            label.box = l.pair("box", 0, kMaxCoord, label.box);
            label.color = l.colour("color", label.color);
            const std::string h = l.oneOf("align", {"left", "center", "right"}, "center");
            label.hAlign = h == "left"    ? Label::HAlign::Left
                           : h == "right" ? Label::HAlign::Right
                                          : Label::HAlign::Center;
            const std::string v = l.oneOf("valign", {"top", "middle", "bottom"}, "middle");
            label.vAlign = v == "top"      ? Label::VAlign::Top
                           : v == "bottom" ? Label::VAlign::Bottom
                                           : Label::VAlign::Middle;
        }
    }
    if (f.has("color")) n->color = f.colour("color", {});
    // `true` gives a collider with the default size and offset. `false` adds none, but does not
    // take away one that an included template brings.
    if (f.has("collider")) {
        const Json& field = f.at("collider");
        if (field.is_object()) {
            const JsonFields c(field, where + ": collider");
            c.allowOnly({"size", "offset"});
            const BoxCollider defaults;
            n->collider = Node::Collider{c.pair("size", 0, kMaxCoord, defaults.size),
                                         c.pair("offset", -kMaxCoord, kMaxCoord, defaults.offset)};
        } else if (field.is_boolean()) {
            const BoxCollider defaults;
            if (field.get<bool>()) n->collider = Node::Collider{defaults.size, defaults.offset};
        } else {
            f.fail("collider", "true or {\"size\": [w, h], \"offset\": [x, y]}");
        }
    }
    // Only the part before the first colon is looked up: "Door.Open:3" asks for "Door.Open", and a
    // name without a colon is taken whole. An empty name passes, so a button or key without an
    // operation is no problem.
    auto checkOp = [&](const std::string& op, const std::string& what) {
        const std::string bare = op.substr(0, op.find(':'));
        if (!bare.empty() && !types_.hasOperation(bare))
            soft(where + " " + what + " the unknown operation \"" + bare + "\"");
    };
    if (f.has("button")) {
        const Json& field = f.at("button");
        if (field.is_string()) {
            n->button = field.get<std::string>();
        } else if (field.is_object()) {
            const JsonFields bf(field, where + ": button");
            bf.allowOnly({"onClick"});
            n->button = bf.text("onClick");
        } else {
            f.fail("button", "\"Type.Operation\" or {\"onClick\": \"Type.Operation\"}");
        }
        checkOp(*n->button, "calls");
    }
    if (f.has("animation")) {
        const JsonFields a(f.at("animation"), where + ": animation");
        a.allowOnly({"play", "clips"});
        Node::Animation& an = n->animation.emplace();
        const Json& clips = arrayAt(a, "clips", "an array of clips");
        for (size_t i = 0; i < clips.size(); ++i) {
            an.clips.push_back(AnimationClip::fromJson(
                clips[i], a.where() + ": clips[" + std::to_string(i) + "]"));
            // Looks at the events of the clip just added, so an unknown operation is found in
            // validation and not first when the clip plays.
            for (auto& ev : an.clips.back().events) checkOp(ev.operation, "keys");
        }
        an.autoPlay = a.text("play");
    }
    const Json& components = arrayAt(f, "components", "an array of components");
    for (size_t i = 0; i < components.size(); ++i) {
        // Keeps the address of the array's element, not a copy, since the type registry reads the
        // fields at each build.
        Node::Part part{{}, &components[i], where + ": components[" + std::to_string(i) + "]"};
        const JsonFields c(components[i], part.where);
        part.type = c.text("type");
        if (part.type.empty()) c.fail("type", "the component's registered type name");
        // Not fatal: make() logs an unknown type, leaves that component out and builds the rest.
        if (!types_.has(part.type)) soft(where + ": unknown component type \"" + part.type + "\"");
        n->parts.push_back(std::move(part));
    }
    if (f.has("active")) n->active = f.flag("active", true);
    const Json& children = arrayAt(f, "children", "an array of child objects");
    // The object path grows with each level, as in "Room/Desk/children[2]", using the index where
    // a child has no name.
    for (size_t i = 0; i < children.size(); ++i) {
        const Json& child = children[i];
        std::string name = "children[" + std::to_string(i) + "]";
        if (child.is_object() && child.contains("name") && child["name"].is_string())
            name = child["name"].get<std::string>();
        n->children.push_back(compile(child, path + "/" + name, b, depth + 1));
    }
    return n;
}

// The index file is looked for only when the atlas has not been read already.
bool Templates::atlasMissing(const std::string& atlas) {
    return !atlas.empty() && !resources_.atlasRead(atlas) &&
           !resources_.exists(atlas + ".atlas.json");
}

// The included tree is made first and becomes this object itself, with no wrapper around it. The
// node's own values are then laid over it, while its components and children are added after the
// included ones and replace none of them.
Object::Ptr Templates::make(const Node& n) {
    Object::Ptr obj;
    if (n.base) {
        obj = make(*n.base);
        obj->setName(n.name);
    } else {
        obj = Object::create(n.name);
    }
    Transform& t = obj->transform();
    if (n.position) t.position = *n.position;
    if (n.rotation) t.rotation = *n.rotation;
    if (n.scale) t.scale = *n.scale;
    if (n.unit) obj->setUnit(*n.unit);
    if (n.sortOrder) obj->setSortOrder(*n.sortOrder);

    for (const Node::Picture& pic : n.pictures) {
        std::unique_ptr<SpriteRenderer> sr =
            pic.image ? std::make_unique<Image>() : std::make_unique<SpriteRenderer>();
        sr->size = pic.size;
        sr->pixelsPerUnit = pic.pixelsPerUnit;
        sr->pivot = pic.pivot;
        sr->color = pic.color;
        // Looked up at every build: on the web an atlas may still be on its way the first time.
        if (!pic.ref.empty()) {
            if (atlasMissing(pic.atlas)) {
                // Said here, where the file and the object that name it are known: the atlas
                // alone could only say that its index is missing.
                if (missingAtlases_.insert(pic.atlas).second)
                    log_.error(n.where + ": " + pic.key + ": \"" + pic.ref + "\" names the atlas " +
                               pic.atlas + ", which does not exist");
            } else {
                sr->sprite = resources_.sprite(pic.ref);
            }
            // Said at each build that finds no sprite. The picture is still added, so the object
            // keeps its component, size and colour.
            if (!sr->sprite) log_.debug("以下のspriteが見つかりません: " + lastPart(pic.ref));
        }
        obj->addComponent(std::move(sr));
    }
    if (n.rect) {
        auto sr = std::make_unique<SpriteRenderer>();
        sr->size = n.rect->size;
        sr->color = n.rect->color;
        obj->addComponent(std::move(sr));
    }
    if (n.label) {
        auto label = std::make_unique<Label>();
        label->text = n.label->text;
        label->font = n.label->font;
        label->fontSize = n.label->fontSize;
        label->lineSpacing = n.label->lineSpacing;
        label->box = n.label->box;
        label->color = n.label->color;
        label->hAlign = n.label->hAlign;
        label->vAlign = n.label->vAlign;
        obj->addComponent(std::move(label));
    }
    // Set after the pictures and rect, so that there is a graphic to find, and over any colour
    // they were given. It reaches one graphic; the node's own "components" are not there yet, and
    // with no graphic the colour has no effect.
    if (n.color) {
        if (auto* g = obj->getComponent<Graphic>()) g->color = *n.color;
    }
    if (n.collider) {
        auto bc = std::make_unique<BoxCollider>();
        bc->size = n.collider->size;
        bc->offset = n.collider->offset;
        obj->addComponent(std::move(bc));
    }
    if (n.button) {
        auto btn = std::make_unique<Button>();
        btn->onClickOperation = *n.button;
        obj->addComponent(std::move(btn));
    }
    if (n.animation) {
        auto an = std::make_unique<Animator>();
        // Copied, because the compiled node is const and shared by later builds.
        an->clips = n.animation->clips;
        an->autoPlay = n.animation->autoPlay;
        obj->addComponent(std::move(an));
    }
    for (const Node::Part& part : n.parts) {
        std::unique_ptr<Component> comp;
        // The registry reads the component's fields here, at each build, so bad ones surface now
        // and not in compile(). The message gets the object's place put in front.
        try {
            comp = types_.create(part.type, *part.json);
        } catch (const std::exception& e) {
            throw LoadError(n.where + ": component " + part.type + ": " + e.what());
        }
        // Null means the type is not known. That component is skipped and the rest of the object
        // is still built.
        if (!comp) {
            log_.error("template " + n.where + ": unknown component type \"" + part.type + "\"");
            continue;
        }
        obj->addComponent(std::move(comp));
    }
    if (n.active) obj->setActive(*n.active);
    for (const auto& child : n.children) obj->addChild(make(*child));
    return obj;
}

std::vector<std::string> Templates::validate(const std::string& path) {
    std::vector<std::string> problems;
    const std::string scenes = "Scenes/";
    const std::string ext = ".json";
    // rfind() from position 0 tests for the prefix. The size test comes before the subtraction,
    // which would wrap around on a path shorter than ".json".
    const bool isScene = path.rfind(scenes, 0) == 0 && path.size() > ext.size() &&
                         path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
    if (isScene) {
        // "Scenes/TitleScene.json" has 22 characters: 22 - 7 - 5 leaves the 10 of "TitleScene".
        const std::string name =
            path.substr(scenes.size(), path.size() - scenes.size() - ext.size());
        // The problem that stopped the scene, if there is one, comes last, after the milder ones
        // found on the way to it.
        if (auto hard = sceneProblem(name, nullptr, &problems)) problems.push_back(*hard);
        return problems;
    }
    try {
        Build b{path, {path}, &problems, 0};
        const Json& j = resources_.json(path);
        if (!j.is_object()) throw LoadError(path + ": a template is one JSON object");
        std::string stem =
            path.size() > ext.size() ? path.substr(0, path.size() - ext.size()) : path;
        // Made as well as compiled, because some faults, such as a component's bad fields, show up
        // only when objects are created. The tree itself is thrown away.
        buildNode(j, lastPart(stem), b, 0);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    return problems;
}

}  // namespace rt
