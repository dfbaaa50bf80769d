// The sprout program: see UsageText() for how to call it.
#include <iostream>

#include <SDL_main.h>  // on systems whose SDL starts the program itself (Android), main is SDL_main

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (sprout::HelpRequested(args)) {
        std::cout << sprout::UsageText();
        return 0;
    }
    try {
        return sprout::RunApp(sprout::ParseOptions(args), std::cerr);
    } catch (const sprout::UsageError& e) {
        std::cerr << "sprout: " << e.what() << "\n" << sprout::UsageText();
        return 2;
    }
}
