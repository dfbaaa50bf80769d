# Sprout: the two commands a developer needs are `make run` and `make test`.
BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
FUZZ_DIR  ?= build-fuzz
JOBS      ?= $(shell nproc)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
PREFIX    ?= /usr/local
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES  := $(shell grep -v '^\#' packages.txt)
# The voice of the pack's words: piper (the neural voice pinned in third_party/piper/voice.json, from
# the model hub) or festival. VOICE_MODEL_DIR names a folder holding the Piper model's two files
# instead of the hub.
VOICE           ?= piper
VOICE_MODEL_DIR ?=
PIPER           := third_party/piper

.PHONY: deps build run test test-asan soak fuzz bench install package package-check screenshots web web-serve \
        web-test web-measure clean

# Installs the Debian packages that are missing (nothing when all are there), npm from Debian where
# no npm is installed, the emoji art at the version and hash its package-lock.json pins, and for
# Piper's voice its runtime (a virtual environment of Debian's Python with the packages and hashes
# that requirements.txt pins) and the voice's model, checked against its sha256.
EMOJI_ART := third_party/noto-emoji
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	command -v npm >/dev/null 2>&1 || missing="$$missing npm"; \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi
	@cmp -s $(EMOJI_ART)/package-lock.json $(EMOJI_ART)/node_modules/.installed-lock.json || \
	  (cd $(EMOJI_ART) && npm ci --ignore-scripts --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock.json)
ifeq ($(VOICE),piper)
	@cmp -s $(PIPER)/requirements.txt $(PIPER)/.venv/.installed-requirements.txt || \
	  (rm -rf $(PIPER)/.venv && /usr/bin/python3 -m venv $(PIPER)/.venv && \
	   $(PIPER)/.venv/bin/pip install -q --require-hashes -r $(PIPER)/requirements.txt && \
	   cp $(PIPER)/requirements.txt $(PIPER)/.venv/.installed-requirements.txt)
	@$(PIPER)/.venv/bin/python tools/assetgen/speak_piper.py --voice $(PIPER)/voice.json \
	  $(if $(VOICE_MODEL_DIR),--model-dir "$(abspath $(VOICE_MODEL_DIR))") --fetch
endif

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(VOICE_SETUP)

# The voice is set up again only when it is not the one the build was set up with.
VOICE_SETUP := -DSPROUT_VOICE=$(VOICE) -DSPROUT_VOICE_MODEL_DIR=$(if $(VOICE_MODEL_DIR),$(abspath $(VOICE_MODEL_DIR)))
build: deps $(BUILD_DIR)/CMakeCache.txt
	@grep -qx 'SPROUT_VOICE:STRING=$(VOICE)' $(BUILD_DIR)/CMakeCache.txt && \
	  grep -qx 'SPROUT_VOICE_MODEL_DIR:PATH=$(if $(VOICE_MODEL_DIR),$(abspath $(VOICE_MODEL_DIR)))' $(BUILD_DIR)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD_DIR) $(VOICE_SETUP) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/sprout

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSPROUT_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The random tester for a long while: a million steps over every screen, then its figures.
SOAK_SEED  ?= 1
SOAK_STEPS ?= 1000000
soak: build
	./$(BUILD_DIR)/sprout --headless --monkey $(SOAK_SEED) --steps $(SOAK_STEPS)

# The libFuzzer harnesses of the layout parser and builder and of the replay parser (clang), each run
# for FUZZ_SECONDS on a corpus seeded from the real layouts and replays, inputs up to 4 MiB. A finding
# stops the run and leaves its input in $(FUZZ_DIR)/.
FUZZ_SECONDS ?= 60
fuzz: build
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPROUT_FUZZ=ON \
	  -DSPROUT_BUILD_ASSETS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_layout fuzz_replay
	mkdir -p $(FUZZ_DIR)/corpus/layout $(FUZZ_DIR)/corpus/replay
	cp content/layouts/*.json content/layouts/prefabs/*.json $(FUZZ_DIR)/corpus/layout/
	cp docs/*.replay tests/*/replays/*.replay $(FUZZ_DIR)/corpus/replay/
	for harness in layout replay; do \
	  SPROUT_FUZZ_PACK=$(BUILD_DIR)/assets $(FUZZ_DIR)/fuzz/fuzz_$$harness $(FUZZ_DIR)/corpus/$$harness \
	    -max_len=4194304 -max_total_time=$(FUZZ_SECONDS) -timeout=30 -rss_limit_mb=4096 \
	    -artifact_prefix=$(FUZZ_DIR)/$$harness- -print_final_stats=1 || exit 1; \
	done

# Installs the program, its pack, desktop entry, icons, metadata and manual page under PREFIX
# (/usr/local by default); DESTDIR, when given, is put in front of every path.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian package, in build/packages/.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Builds the package, installs it into a temporary root and checks it there, as CI does.
package-check: package
	tools/check-package.sh $(BUILD_DIR)

# The README's pictures: the tour replay at 960x600, written to docs/screenshots/.
screenshots: build
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/sprout --headless --size 960x600 --script docs/tour.replay \
	  --events $(BUILD_DIR)/tour-events.jsonl --screenshots docs/screenshots

# The browser version: build/web/ is a static folder (page, script, wasm, pack) for any web server.
# The SDL libraries are built once from Debian's sources into build/web-sdl/.
WEB_DIR   := $(BUILD_DIR)/web
WEB_BUILD := $(BUILD_DIR)/web-build
WEB_SDL   := $(BUILD_DIR)/web-sdl/prefix
WEB_PORT  ?= 8370
WEB_ENV   := NODE_PATH=/usr/share/nodejs
web: build
	$(WEB_ENV) JOBS=$(JOBS) web/build-sdl.sh $(WEB_SDL)
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DSPROUT_WEB_SDL=$(abspath $(WEB_SDL)) "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	$(WEB_ENV) web/assemble.sh $(WEB_BUILD) $(BUILD_DIR)/assets $(BUILD_DIR)/icons $(WEB_DIR)

web-serve: web
	node web/serve.mjs $(WEB_DIR) $(WEB_PORT)

# Figures of the browser version: sizes, first frame on a slow link and on localhost, frame rate.
web-measure: web
	node --experimental-websocket web/measure.mjs $(WEB_DIR) $(WEB_PORT)

# Opens every screen in headless Chromium by touch and compares it with the headless host's picture.
web-test: web
	mkdir -p $(BUILD_DIR)/web-reference
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/sprout --headless --size 960x600 --script web/tour.replay \
	  --events $(BUILD_DIR)/web-reference/events.jsonl --screenshots $(BUILD_DIR)/web-reference
	node --experimental-websocket web/browser-test.mjs $(WEB_DIR) $(BUILD_DIR)/web-reference $(WEB_PORT)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
