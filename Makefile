# The two set-up commands: `make demo` and `make test`. Each installs what is missing first.
.PHONY: setup build build-asan demo test test-dev test-asan demo-asan demo-tsan fuzz-smoke format

setup:
	@./scripts/setup.sh

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

demo: build
	@./scripts/demo.sh build/dev

test: setup test-dev test-asan demo-asan demo-tsan fuzz-smoke

test-dev: build
	@ctest --preset dev

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: build-asan
	@ctest --preset asan

# The main road under the sanitizers: the demo's runs with the sanitized client and servers, failing on any
# report in any of their logs. The demo's Lua quits once its session is done; the budget only bounds a hang.
# The thread-sanitizer build holds only what the demo runs.
DEMO_TARGETS := kestro_client kpack kscript kres kgame kacct

demo-asan: build-asan
	@DEMO_SECONDS=60 ./scripts/demo.sh build/asan

demo-tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan --target $(DEMO_TARGETS)
	@DEMO_SECONDS=60 ./scripts/demo.sh build/tsan

fuzz-smoke: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@./scripts/fuzz_smoke.sh build/fuzz

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
