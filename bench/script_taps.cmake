stoneleap_bench(script_taps app)
