stoneleap_bench(crowd_scale app)
