# The two set-up commands: `make demo` and `make test`. Each installs what is missing first.
.PHONY: setup build demo test test-dev test-asan fuzz-smoke format

setup:
	@./scripts/setup.sh

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

demo: build
	@./scripts/demo.sh build/dev

test: setup test-dev test-asan fuzz-smoke

test-dev: build
	@ctest --preset dev

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

fuzz-smoke: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@./scripts/fuzz_smoke.sh build/fuzz

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
