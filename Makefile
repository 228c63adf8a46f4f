# The two entry points of a fresh machine: `make demo` and `make test`.
BUILD ?= build
DATA ?= $(CURDIR)/demo-data

.PHONY: setup build demo test bench clean

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@ninja -C $(BUILD)

# The demo writes synthetic agents, so it always starts from a new data folder of its own.
demo: build
	@rm -rf $(DATA)
	@QT_QPA_PLATFORM=offscreen $(BUILD)/src/cli/sostituto --data $(DATA) demo

test:
	@scripts/test.sh

bench: setup
	@scripts/bench.sh

clean:
	rm -rf $(BUILD) build-release $(DATA)
