/*
 * Sets up the material and sprite kinds and holds the untemplated part of asset file reading. The
 * loaders made by addAssetFile call readAssetFile on the first look-up, then read each entry with
 * an AssetFileContext that logs its faults.
 */
#include "platform/scene/assets.h"

#include "platform/core/log.h"
#include "platform/scene/asset_file.h"
#include "platform/scene/registry.h"

namespace fd {
namespace {

void describeMaterial(Describe<Material>& d) {
    d.field("color", &Material::color);
    d.field("texture", &Material::texture);
    d.field("smoothness", &Material::smoothness);
}

void describeSprite(Describe<Sprite>& d) {
    d.field("texture", &Sprite::texture);
    d.field("color", &Sprite::color);
}

}  // namespace

// The loaders keep this library's address, so it must outlive their use. No file is opened here.
AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {
    addAssetFile<Material>(*this, "materials.json", describeMaterial);
    addAssetFile<Sprite>(*this, "sprites.json", describeSprite);
}

AssetFileContext::AssetFileContext(std::string file, std::string entry, AssetLibrary& assets)
    : file_(std::move(file)), entry_(std::move(entry)), assets_(assets) {}

void AssetFileContext::error(const JValue& at, std::string message) {
    log::error("{}:{}: '{}': {}", file_, at.line, entry_, message);
}

// Asset files hold no scene objects, so there is nothing to wait for or to refer to.
void AssetFileContext::defer(std::function<void(LoadContext&)> step) {
    step(*this);
}

// Logs the reference as a fault and yields null, so reading can go on.
Object* AssetFileContext::resolve(const JValue& reference) {
    error(reference, "asset files cannot refer to scene objects");
    return nullptr;
}

const ComponentRegistry& AssetFileContext::registry() {
    return ComponentRegistry::global();
}

// A missing file gives no root and is not damaged, so its names are simply unknown; a damaged one
// makes the loader hand out default items.
AssetFileRead readAssetFile(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, a failed check does not throw and counts as a missing file.
    if (!std::filesystem::exists(file, ec)) return {};
    std::optional<std::string> text = readTextFile(file);
    if (!text) {
        log::error("{}: cannot read the file", file.string());
        return {std::nullopt, true};
    }
    JsonParse parsed = parseJson(*text);
    if (!parsed.error.empty()) {
        log::error("{}:{}: {}", file.string(), parsed.errorLine, parsed.error);
        return {std::nullopt, true};
    }
    if (parsed.value.kind != JValue::Kind::Object) {
        log::error("{}:{}: expected an object of named entries", file.string(), parsed.value.line);
        return {std::nullopt, true};
    }
    return {std::move(parsed.value), false};
}

}  // namespace fd
