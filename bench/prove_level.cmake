stoneleap_bench(prove_level app content levels)
