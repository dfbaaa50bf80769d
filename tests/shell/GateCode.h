#pragma once
// Reads the parents' gate's question back as the keys a grown-up presses.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace sprout::testing {

// A number from 0 to 99 in words ("sixty-eight"), or -1.
inline int NumberFromWords(const std::string& words) {
    static const std::vector<std::string> ones{"zero",    "one",     "two",       "three",    "four",
                                               "five",    "six",     "seven",     "eight",    "nine",
                                               "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                               "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::vector<std::string> tens{"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    auto find = [](const std::vector<std::string>& list, const std::string& word) {
        auto at = std::find(list.begin(), list.end(), word);
        return at == list.end() || word.empty() ? -1 : static_cast<int>(at - list.begin());
    };
    size_t dash = words.find('-');
    if (dash == std::string::npos) {
        if (int n = find(ones, words); n >= 0) return n;
        return find(tens, words) >= 0 ? find(tens, words) * 10 : -1;
    }
    int t = find(tens, words.substr(0, dash)), o = find(ones, words.substr(dash + 1));
    return t < 0 || o < 1 || o > 9 ? -1 : t * 10 + o;
}

// "sixty-eight plus fifty-seven\nthen four nine" gives {1, 2, 5, 4, 9}; a question of another form
// gives what it can, so a test sees the wrong length.
inline std::vector<int> GateCode(const std::string& question) {
    std::istringstream in(question);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    std::vector<int> code;
    if (words.size() != 6 || words[1] != "plus" || words[3] != "then") return code;
    int a = NumberFromWords(words[0]), b = NumberFromWords(words[2]);
    if (a < 0 || b < 0) return code;
    for (char c : std::to_string(a + b)) code.push_back(c - '0');
    for (size_t i = 4; i < words.size(); ++i) code.push_back(NumberFromWords(words[i]));
    return code;
}

}  // namespace sprout::testing
