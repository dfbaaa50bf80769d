// The layouts' README lists the names a layout may bind, so that they are not renamed by mistake; a
// list that drifts from the registry would mislead the next change, so the two are compared.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TypeRegistry.h"
#include "tests/support/BuiltPack.h"

namespace sprout::test {
namespace {


struct Listed {
    std::vector<std::string> fields, operations;
};

// The backticked names of one table cell, in order.
std::vector<std::string> NamesIn(const std::string& cell) {
    std::vector<std::string> names;
    const std::regex name("`(\\w+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// The rows "| `Type` | `folder/` | fields | operations |" of the README.
std::map<std::string, Listed> ListedTypes() {
    std::ifstream in(kSourceLayouts / "README.md");
    const std::regex row("^\\| `(\\w+)` \\| `\\w+/` \\| (.*) \\| (.*) \\|$");
    std::map<std::string, Listed> listed;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) listed[m[1]] = {NamesIn(m[2]), NamesIn(m[3])};
    }
    return listed;
}

void CollectTypes(const nlohmann::json& node, std::set<std::string>& types) {
    if (node.is_object()) {
        if (auto components = node.find("components"); components != node.end() && components->is_array())
            for (const auto& component : *components)
                if (component.contains("type")) types.insert(component["type"].get<std::string>());
        for (const auto& [key, value] : node.items()) CollectTypes(value, types);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTypes(value, types);
    }
}

TEST(BindableNames, TheReadmeListsWhatEachAppComponentRegistersAndEveryTypeTheLayoutsUse) {
    const std::map<std::string, Listed> listed = ListedTypes();
    ASSERT_FALSE(listed.empty());
    for (const auto& [type, names] : listed) {
        SCOPED_TRACE(type + ": its row in content/layouts/README.md lists what it registers, in order");
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        ASSERT_NE(info, nullptr) << "listed but not registered";
        std::vector<std::string> fields, operations;
        for (const FieldInfo& field : info->fields) fields.push_back(field.name);
        for (const OperationInfo& operation : info->operations) operations.push_back(operation.name);
        EXPECT_EQ(names.fields, fields);
        EXPECT_EQ(names.operations, operations);
    }

    // The platform's own elements are described in their own table.
    const std::set<std::string> platform = {"Camera", "Canvas",         "Image",  "Text",      "Button", "ScrollView",
                                            "ScrollBar", "SpriteRenderer", "TapBox", "SoundPlayer"};
    std::set<std::string> used;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceLayouts)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectTypes(nlohmann::json::parse(in), used);
    }
    for (const std::string& type : used)
        EXPECT_TRUE(platform.count(type) || listed.count(type)) << type << " is used by a layout but not listed";
}

}  // namespace
}  // namespace sprout::test
