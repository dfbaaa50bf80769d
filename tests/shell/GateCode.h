#pragma once
// Reads the parents' gate's question back as the keys a grown-up presses.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace sprout::testing {

// "seven two nine" gives {7, 2, 9}; a word that is no digit gives 10.
inline std::vector<int> GateCode(const std::string& question) {
    static const std::vector<std::string> words{"zero", "one", "two", "three", "four",
                                                "five", "six", "seven", "eight", "nine"};
    std::vector<int> code;
    std::istringstream in(question);
    for (std::string word; in >> word;)
        code.push_back(static_cast<int>(std::find(words.begin(), words.end(), word) - words.begin()));
    return code;
}

}  // namespace sprout::testing
