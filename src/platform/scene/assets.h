#pragma once
// Named assets the scene files refer to by name: materials, sounds, sprites, and any kind an
// engine service adds (animator controllers, models). Each kind is read from its own text file
// under the asset folder, on first use.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/math.h"

namespace fd {

struct Material {
    std::string name;
    Color color;
    std::string texture;  // name of a generated or file texture; empty for plain colour
    float smoothness = 0.2f;
};

struct AudioClip {
    std::string name;
    std::string source;  // a generated sound ("generated:click") or a file under assets/sounds
    float length = 0.0f;
    float volume = 1.0f;
};

struct Sprite {
    std::string name;
    std::string texture;
    Color color;
};

// Every asset kind names itself for error messages: "unknown material 'x'".
template <class A>
struct AssetKind;
template <>
struct AssetKind<Material> {
    static constexpr const char* name = "material";
};
template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "audio clip";
};
template <>
struct AssetKind<Sprite> {
    static constexpr const char* name = "sprite";
};

// Materials come from materials.json and sprites from sprites.json in the root folder.
class AssetLibrary {
  public:
    explicit AssetLibrary(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // nullptr when no asset of that kind has the name.
    template <class A>
    std::shared_ptr<A> find(std::string_view name) {
        std::unique_lock lock(mutex_);
        auto& kind = kinds_[std::type_index(typeid(A))];
        auto it = kind.items.find(name);
        if (it != kind.items.end()) return std::static_pointer_cast<A>(it->second);
        if (!kind.loader) return nullptr;
        // The loader runs unlocked: it may look up other assets (a sprite's texture).
        auto loader = kind.loader;
        lock.unlock();
        std::shared_ptr<void> made = loader(name);
        if (!made) return nullptr;
        lock.lock();
        auto& items = kinds_[std::type_index(typeid(A))].items;
        return std::static_pointer_cast<A>(items.emplace(std::string(name), made).first->second);
    }
    template <class A>
    void add(std::string name, std::shared_ptr<A> asset) {
        std::lock_guard lock(mutex_);
        kinds_[std::type_index(typeid(A))].items[std::move(name)] = std::move(asset);
    }
    // The loader is asked for names not yet known; it returns nullptr for unknown ones.
    template <class A>
    void setLoader(std::function<std::shared_ptr<A>(std::string_view name)> loader) {
        std::lock_guard lock(mutex_);
        kinds_[std::type_index(typeid(A))].loader = [loader](std::string_view n) {
            return std::static_pointer_cast<void>(loader(n));
        };
    }

  private:
    struct Kind {
        std::map<std::string, std::shared_ptr<void>, std::less<>> items;
        std::function<std::shared_ptr<void>(std::string_view)> loader;
    };
    std::filesystem::path root_;
    std::mutex mutex_;
    std::map<std::type_index, Kind> kinds_;
};

}  // namespace fd
