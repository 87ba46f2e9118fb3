#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// How a sprite or image is drawn, with named float parameters. The one
// parameter the renderer acts on is "_Gray": 0 draws in grey, 1 in full
// colour, anything between blends the two (the default is 1).
class Material {
public:
    explicit Material(std::string materialName = "Default") : name(std::move(materialName)) {}
    static std::shared_ptr<Material> Create(std::string materialName) {
        return std::make_shared<Material>(std::move(materialName));
    }

    const std::string& Name() const { return name; }
    void SetFloat(const std::string& parameter, float value) { floats[parameter] = value; }
    // The parameter's value, or fallback when it was never set.
    float GetFloat(const std::string& parameter, float fallback = 0) const {
        auto it = floats.find(parameter);
        return it == floats.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& parameter) const { return floats.count(parameter) != 0; }
    // 0 grey to 1 colour, from "_Gray".
    float ColorAmount() const;

private:
    std::string name;
    std::map<std::string, float> floats;
};

} // namespace engine
